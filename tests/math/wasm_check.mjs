// SPDX-License-Identifier: MIT
// The math room in WebAssembly (tests/math/wasm_check.cpp, compiled as the page's module),
// run by Node.js on each path SUNCOORD_SIMD forces there (scalar, simd128): sin, cos and
// 10^x by the arrays and the scalar functions against the committed sample of MPFR's
// results (mpfr_sample.txt), bit for bit; and on the published hardest-to-round arguments
// and 10^6 random ones per function, the lanes' fast path deciding the same elements as
// the scalar chunks', with the scalar function's doubles, and the arrays the scalar
// function's doubles on every element, and so cr_sincos_array's sines and cosines.
//   node tests/math/wasm_check.mjs MODULE DATA_DIR
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { WASI } from 'node:wasi';

const [modulePath, dataDir] = process.argv.slice(2);
const bytes = readFileSync(modulePath);
const FUNCTIONS = ['sin', 'cos', 'exp10'];
let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    if (failed <= 20) console.error(`FAILED: ${what}`);
  }
}

// A module on the path `simd` (none: its own choice).
async function load(simd) {
  const wasi = new WASI({ version: 'preview1', env: simd ? { SUNCOORD_SIMD: simd } : {} });
  const { instance } = await WebAssembly.instantiate(bytes, wasi.getImportObject());
  wasi.initialize(instance);
  const e = instance.exports;
  const memory = () => e.memory.buffer;
  const capacity = e.mc_capacity();
  const path = (() => {
    const m = new Uint8Array(memory());
    let s = '';
    for (let i = e.mc_path(); m[i] !== 0; ++i) s += String.fromCharCode(m[i]);
    return s;
  })();
  // Runs `call` over xs in parts of the buffers' size; returns the results' bits (and the
  // decisions).
  const over = (xs, call) => {
    const bits = new BigUint64Array(xs.length);
    const decided = new Uint8Array(xs.length);
    for (let first = 0; first < xs.length; first += capacity) {
      const n = Math.min(capacity, xs.length - first);
      new Float64Array(memory(), e.mc_arguments(), n).set(xs.subarray(first, first + n));
      call(n);
      bits.set(new BigUint64Array(memory(), e.mc_results(), n), first);
      decided.set(new Uint8Array(memory(), e.mc_decided(), n), first);
    }
    return { bits, decided };
  };
  return {
    path,
    array: (f, xs) => over(xs, (n) => e.mc_array(f, n)).bits,
    scalar: (f, xs) => over(xs, (n) => e.mc_scalar(f, n)).bits,
    fast: (f, lanes, xs) => over(xs, (n) => e.mc_fast(f, lanes ? 1 : 0, n)),
  };
}

const asDouble = (hex) => new Float64Array(new BigUint64Array([BigInt(`0x${hex}`)]).buffer)[0];
const isNaNBits = (b) => (b & 0x7fffffffffffffffn) > 0x7ff0000000000000n;
const sameBits = (a, b) => a === b || (isNaNBits(a) && isNaNBits(b));

// MPFR's sample: FUNCTION ARGUMENT RESULT, hexadecimal bits.
const sample = { sin: [[], []], cos: [[], []], exp10: [[], []] };
for (const line of readFileSync(join(dataDir, 'mpfr_sample.txt'), 'ascii').split('\n')) {
  const [f, x, y] = line.split(' ');
  if (!(f in sample)) continue;
  sample[f][0].push(asDouble(x));
  sample[f][1].push(BigInt(`0x${y}`));
}

function hardCases(file) {
  const xs = readFileSync(join(dataDir, file), 'ascii').split('\n')
    .filter((l) => l.trim() !== '' && !l.startsWith('#')).map(parseHexDouble);
  return Float64Array.from([...xs, ...xs.map((x) => -x)]);
}

// 0x1.8p-3 and the like, as strtod reads them.
function parseHexDouble(text) {
  const m = /^(-?)0x([01])\.?([0-9a-f]*)p([+-]?\d+)$/i.exec(text.trim());
  if (!m) throw new Error(`not a hexadecimal double: ${text}`);
  const digits = m[3].padEnd(13, '0');
  const mantissa = BigInt(`0x${m[2]}${digits}`);
  let exponent = Number(m[4]);
  if (m[2] === '0' && mantissa === 0n) return m[1] ? -0 : 0;
  // Normal doubles only (the lists hold no subnormal).
  const fraction = mantissa - (1n << 52n);
  const bits = (BigInt(exponent + 1023) << 52n) | fraction;
  const value = new Float64Array(new BigUint64Array([bits]).buffer)[0];
  return m[1] ? -value : value;
}

// 10^6 arguments per function, the same every run (xorshift64*): the theory's angles and
// powers, every binade, any bits.
function randomArguments(f, count, seed) {
  let s = BigInt(seed) | 1n;
  const next = () => {
    s ^= s >> 12n; s ^= (s << 25n) & 0xffffffffffffffffn; s ^= s >> 27n;
    return (s * 0x2545f4914f6cdd1dn) & 0xffffffffffffffffn;
  };
  const xs = new Float64Array(count);
  const bits = new BigUint64Array(xs.buffer);
  for (let k = 0; k < count; ++k) {
    const r = next();
    const kind = Number(r & 7n);
    const unit = Number(r >> 11n) / 2 ** 53;
    if (kind === 0) {
      bits[k] = next();
    } else if (kind === 1) {
      const e = f === 2 ? 960n + (r >> 52n) % 75n : 990n + (r >> 52n) % 60n;
      bits[k] = ((r >> 63n) << 63n) | (e << 52n) | (next() & 0xfffffffffffffn);
    } else if (f === 2) {
      xs[k] = kind < 5 ? -0.02 + 0.04 * unit : -330 + 645 * unit;
    } else {
      xs[k] = -3000 + 6000 * unit;
    }
  }
  return xs;
}

const random = FUNCTIONS.map((_, f) => randomArguments(f, 1000000, 2027 + f));
const hard = [hardCases('sin_hard_cases.txt'), hardCases('cos_hard_cases.txt'),
              hardCases('exp10_hard_cases.txt')];

for (const forced of ['', 'scalar', 'simd128']) {
  const m = await load(forced);
  check(m.path === (forced || 'simd128'), `the module forced to '${forced}' runs ${m.path}`);
  FUNCTIONS.forEach((name, f) => {
    const [xs, want] = [Float64Array.from(sample[name][0]), sample[name][1]];
    check(xs.length >= 1000, `${name}: ${xs.length} values in the sample`);
    for (const [by, got] of [['array', m.array(f, xs)], ['scalar', m.scalar(f, xs)]]) {
      let wrong = 0;
      got.forEach((b, k) => { if (!sameBits(b, want[k])) ++wrong; });
      check(wrong === 0, `${name} by the ${by} on ${m.path}: ${wrong} of ${xs.length} differ from MPFR`);
    }
    for (const [what, args] of [['hard cases', hard[f]], ['random', random[f]]]) {
      const expected = m.scalar(f, args);
      const got = m.array(f, args);
      let wrong = 0;
      got.forEach((b, k) => { if (!sameBits(b, expected[k])) ++wrong; });
      check(wrong === 0, `${name} ${what}: the array on ${m.path} differs from the scalar function on ${wrong}`);
      if (f < 2) {
        let wrongBoth = 0;
        m.array(3 + f, args).forEach((b, k) => { if (!sameBits(b, expected[k])) ++wrongBoth; });
        check(wrongBoth === 0, `${name} ${what}: cr_sincos_array on ${m.path} differs from the scalar function on ${wrongBoth}`);
      }
      const chunks = m.fast(f, false, args);
      const lanes = m.fast(f, true, args);
      let differ = 0;
      let undecided = 0;
      for (let k = 0; k < args.length; ++k) {
        undecided += lanes.decided[k] === 0 ? 1 : 0;
        if (lanes.decided[k] !== chunks.decided[k] ||
            (lanes.decided[k] === 1 && !(sameBits(lanes.bits[k], chunks.bits[k]) &&
                                         sameBits(lanes.bits[k], expected[k])))) ++differ;
      }
      check(differ === 0, `${name} ${what}: the fast path on ${m.path} and the scalar chunks differ on ${differ}`);
      // Every published sine and cosine lies within 2^-45 units of a midpoint: no fast path decides it.
      if (what === 'hard cases' && f < 2) check(undecided === args.length, `${name}: ${undecided} of ${args.length} undecided`);
      if (what === 'random') check(undecided > 0, `${name}: some random arguments undecided`);
    }
  });
}
console.log(`wasm_check: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
