// SPDX-License-Identifier: MIT
// Draws the site's PNG icons from its own icon.svg: node icons.mjs icon.svg FOLDER writes
// icon-192.png, icon-512.png, icon-maskable-512.png (the drawing at 80 % on a square of its
// background, inside the circle that every mask keeps) and apple-touch-icon.png (180 px,
// on a square of its background: the system rounds its corners).
// It reads the few elements that icon.svg uses (rect, circle, ellipse, path of straight
// lines, g with a translation; fill, stroke, stroke-width, stroke-linecap and
// stroke-dasharray, inherited from g) and refuses any other, so that the icons never
// silently leave the drawing. Each pixel is the mean of 4 × 4 samples.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const SAMPLES = 4;

function attributesOf(text) {
  const attributes = {};
  for (const m of text.matchAll(/([a-zA-Z-:]+)="([^"]*)"/g)) attributes[m[1]] = m[2];
  return attributes;
}

function colour(text) {
  const m = /^#([0-9a-fA-F]{6})$/.exec(text);
  if (!m) throw new Error(`icons.mjs: colour '${text}' is not #rrggbb`);
  const n = parseInt(m[1], 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

// The straight lines of a path's data: M, L, H, V and their relative forms.
function segmentsOf(d, dx, dy) {
  const segments = [];
  let x = 0;
  let y = 0;
  for (const m of d.matchAll(/([MLHVmlhv])([^MLHVmlhv]*)/g)) {
    const numbers = m[2].trim() === '' ? [] : m[2].trim().split(/[\s,]+/).map(Number);
    const command = m[1];
    const take = command.toUpperCase() === 'H' || command.toUpperCase() === 'V' ? 1 : 2;
    for (let k = 0; k < numbers.length; k += take) {
      const [a, b] = numbers.slice(k, k + take);
      let nx = x;
      let ny = y;
      switch (command) {
        case 'M': case 'L': nx = a; ny = b; break;
        case 'm': case 'l': nx = x + a; ny = y + b; break;
        case 'H': nx = a; break;
        case 'h': nx = x + a; break;
        case 'V': ny = a; break;
        case 'v': ny = y + a; break;
        default: break;
      }
      if (command.toUpperCase() !== 'M' || k > 0) segments.push([x + dx, y + dy, nx + dx, ny + dy]);
      x = nx;
      y = ny;
    }
  }
  if (/[^MLHVmlhv\d\s,.-]/.test(d)) throw new Error(`icons.mjs: path data '${d}' has curves or arcs`);
  return segments;
}

// An ellipse's outline as short segments, cut into the dashes of `dash` (lengths along the
// outline from its point at angle 0, the way SVG draws it).
function ellipseDashes(cx, cy, rx, ry, dash) {
  const steps = 2048;
  const pattern = dash.length > 0 ? dash : [Infinity];
  const total = pattern.reduce((a, b) => a + b, 0);
  const segments = [];
  let along = 0;
  let px = cx + rx;
  let py = cy;
  for (let k = 1; k <= steps; ++k) {
    const t = (2 * Math.PI * k) / steps;
    const nx = cx + rx * Math.cos(t);
    const ny = cy + ry * Math.sin(t);
    const length = Math.hypot(nx - px, ny - py);
    const middle = (along + length / 2) % total;
    let at = 0;
    let on = true;
    for (let j = 0; ; j = (j + 1) % pattern.length) {
      if (middle < at + pattern[j]) break;
      at += pattern[j];
      on = !on;
    }
    if (on) segments.push([px, py, nx, ny]);
    along += length;
    px = nx;
    py = ny;
  }
  return segments;
}

// The shapes of the drawing, in the order they are painted: each a test of whether a point
// is inside, its box, and its colour.
function shapesOf(svg) {
  const shapes = [];
  const groups = [{ dx: 0, dy: 0, style: {} }];
  const body = svg.replace(/<!--[\s\S]*?-->/g, '');
  for (const m of body.matchAll(/<(\/?)([a-z]+)([^>]*?)(\/?)>/g)) {
    const [, closing, name, rest, selfClosing] = m;
    const top = groups[groups.length - 1];
    if (name === 'svg') continue;
    if (closing) {
      if (name === 'g') groups.pop();
      continue;
    }
    const own = attributesOf(rest);
    const style = { ...top.style, ...own };
    let { dx, dy } = top;
    if (own.transform) {
      const t = /^translate\(\s*(-?[\d.]+)[\s,]+(-?[\d.]+)\s*\)$/.exec(own.transform);
      if (!t) throw new Error(`icons.mjs: transform '${own.transform}' is not a translation`);
      dx += Number(t[1]);
      dy += Number(t[2]);
    }
    if (name === 'g') {
      if (!selfClosing) groups.push({ dx, dy, style });
      continue;
    }
    const width = Number(style['stroke-width'] || 1);
    const round = style['stroke-linecap'] === 'round';
    const dash = (style['stroke-dasharray'] || '').split(/[\s,]+/).filter((v) => v !== '').map(Number);
    const strokeOf = (segments) => {
      if (!style.stroke || style.stroke === 'none') return;
      for (const [x1, y1, x2, y2] of segments) {
        const h = width / 2;
        shapes.push({
          box: [Math.min(x1, x2) - h, Math.min(y1, y2) - h, Math.max(x1, x2) + h, Math.max(y1, y2) + h],
          colour: colour(style.stroke),
          inside: (x, y) => {
            const ux = x2 - x1;
            const uy = y2 - y1;
            const l2 = ux * ux + uy * uy;
            let t = l2 === 0 ? 0 : ((x - x1) * ux + (y - y1) * uy) / l2;
            if (!round && (t < 0 || t > 1)) return false;
            t = Math.max(0, Math.min(1, t));
            return Math.hypot(x - (x1 + t * ux), y - (y1 + t * uy)) <= h;
          },
        });
      }
    };
    const fill = style.fill && style.fill !== 'none' ? colour(style.fill) : null;
    if (name === 'rect') {
      const x0 = Number(own.x || 0) + dx;
      const y0 = Number(own.y || 0) + dy;
      const w = Number(own.width);
      const h = Number(own.height);
      const r = Number(own.rx || 0);
      if (fill) {
        shapes.push({
          box: [x0, y0, x0 + w, y0 + h], colour: fill,
          inside: (x, y) => {
            const qx = Math.max(x0 + r - x, 0, x - (x0 + w - r));
            const qy = Math.max(y0 + r - y, 0, y - (y0 + h - r));
            return qx * qx + qy * qy <= r * r;
          },
          background: true,
        });
      }
    } else if (name === 'circle') {
      const cx = Number(own.cx) + dx;
      const cy = Number(own.cy) + dy;
      const r = Number(own.r);
      if (fill) {
        shapes.push({ box: [cx - r, cy - r, cx + r, cy + r], colour: fill,
                      inside: (x, y) => Math.hypot(x - cx, y - cy) <= r });
      }
    } else if (name === 'ellipse') {
      const cx = Number(own.cx) + dx;
      const cy = Number(own.cy) + dy;
      if (fill) throw new Error('icons.mjs: a filled ellipse');
      strokeOf(ellipseDashes(cx, cy, Number(own.rx), Number(own.ry), dash));
    } else if (name === 'path') {
      if (fill) throw new Error('icons.mjs: a filled path');
      if (dash.length > 0) throw new Error('icons.mjs: a dashed path');
      strokeOf(segmentsOf(own.d, dx, dy));
    } else {
      throw new Error(`icons.mjs: element <${name}> is not drawn`);
    }
  }
  return shapes;
}

// RGBA pixels of the drawing (`side` user units square) at `size` px; `scale` of the
// drawing about its centre, on `square` (a colour filling the whole icon) or transparent.
function render(shapes, side, size, scale, square) {
  const pixels = new Uint8Array(size * size * 4);
  const perPixel = side / size / scale;
  const offset = (side - side / scale) / 2;
  const samples = SAMPLES * SAMPLES;
  for (let py = 0; py < size; ++py) {
    const rowTop = offset + py * perPixel;
    const rowShapes = shapes.filter((s) => s.box[1] <= rowTop + perPixel && s.box[3] >= rowTop);
    for (let px = 0; px < size; ++px) {
      const left = offset + px * perPixel;
      const here = rowShapes.filter((s) => s.box[0] <= left + perPixel && s.box[2] >= left);
      let r = 0;
      let g = 0;
      let b = 0;
      let a = 0;
      for (let sy = 0; sy < SAMPLES; ++sy) {
        for (let sx = 0; sx < SAMPLES; ++sx) {
          const x = left + ((sx + 0.5) / SAMPLES) * perPixel;
          const y = rowTop + ((sy + 0.5) / SAMPLES) * perPixel;
          let c = square;
          for (const s of here) {
            if (square && s.background) continue;
            if (s.inside(x, y)) c = s.colour;
          }
          if (c) {
            r += c[0];
            g += c[1];
            b += c[2];
            a += 1;
          }
        }
      }
      const k = 4 * (py * size + px);
      pixels[k] = a ? Math.round(r / a) : 0;
      pixels[k + 1] = a ? Math.round(g / a) : 0;
      pixels[k + 2] = a ? Math.round(b / a) : 0;
      pixels[k + 3] = Math.round((255 * a) / samples);
    }
  }
  return pixels;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// An 8-bit RGBA PNG of the pixels.
function png(pixels, size) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;
  header[9] = 6;
  const rows = Buffer.alloc(size * (4 * size + 1));
  for (let y = 0; y < size; ++y) {
    rows[y * (4 * size + 1)] = 0;
    Buffer.from(pixels.buffer, 4 * size * y, 4 * size).copy(rows, y * (4 * size + 1) + 1);
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk('IHDR', header), chunk('IDAT', deflateSync(rows, { level: 9 })),
                        chunk('IEND', Buffer.alloc(0))]);
}

const [source, folder] = process.argv.slice(2);
if (!source || !folder) {
  console.error('usage: node icons.mjs icon.svg FOLDER');
  process.exit(2);
}
const svg = readFileSync(source, 'utf8');
const side = Number(/viewBox="0 0 (\d+) \1"/.exec(svg)?.[1]);
if (!side) throw new Error('icons.mjs: the viewBox is not a square from 0 0');
const shapes = shapesOf(svg);
const background = shapes.find((s) => s.background).colour;
for (const [name, size, scale, square] of [
  ['icon-192.png', 192, 1, null],
  ['icon-512.png', 512, 1, null],
  ['icon-maskable-512.png', 512, 0.8, background],
  ['apple-touch-icon.png', 180, 1, background],
]) {
  writeFileSync(join(folder, name), png(render(shapes, side, size, scale, square), size));
}
