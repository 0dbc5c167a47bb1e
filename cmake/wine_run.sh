#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine: wine_run.sh PROGRAM [ARGUMENT]...
# Without address-space randomisation where the system allows it: with it,
# about one Wine start in 3,000 fails at once, with status 1 and no output
# ("failed to map the shared user data" when WINEDEBUG shows errors).
if setarch -R true 2>/dev/null; then
    exec setarch -R wine "$@"
fi
exec wine "$@"
