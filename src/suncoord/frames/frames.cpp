// SPDX-License-Identifier: MIT
#include "suncoord/unfused.hpp"

#include <cstring>

#include "suncoord/frames.hpp"
#include "suncoord/frames/frame_table.hpp"

namespace suncoord {

const FrameRow& frame_row(Frame frame) {
    for (const FrameRow& row : FRAME_TABLE) {
        if (row.frame == frame) {
            return row;
        }
    }
    return FRAME_TABLE[0];
}

std::size_t frame_count() { return FRAME_COUNT; }

Frame frame_at(std::size_t index) {
    return index < FRAME_COUNT ? FRAME_TABLE[index].frame : FRAME_TABLE[0].frame;
}

const char* frame_name(Frame frame) { return frame_row(frame).name; }

const char* frame_description(Frame frame) { return frame_row(frame).description; }

bool frame_from_name(const char* name, Frame* frame) {
    if (name == nullptr || frame == nullptr) {
        return false;
    }
    if (std::strcmp(name, "ecliptic_j2000") == 0) {
        *frame = Frame::ecliptic_j2000;
        return true;
    }
    for (const FrameRow& row : FRAME_TABLE) {
        if (std::strcmp(name, row.name) == 0) {
            *frame = row.frame;
            return true;
        }
    }
    return false;
}

}  // namespace suncoord

#include "suncoord/unfused_end.hpp"
