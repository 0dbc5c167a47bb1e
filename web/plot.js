// SPDX-License-Identifier: MIT
// The plots of a table, drawn as SVG: X, Y and Z (AU) against the Julian Day, and the
// Sun's path in the X-Y plane. points: (Julian Day, X, Y, Z) per sampled line. Each plot
// is drawn at the width of its figure in CSS px (one unit of the drawing a CSS px), so its
// text has the sizes of style.css at any width; a new width draws it again.
const SVG = 'http://www.w3.org/2000/svg';
const SERIES = [
  { name: 'X', index: 1, className: 'series-x', dash: '' },
  { name: 'Y', index: 2, className: 'series-y', dash: '6 3' },
  { name: 'Z', index: 3, className: 'series-z', dash: '2 2' },
];

function element(name, attributes = {}, text = null) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    node.setAttribute(key, String(value));
  }
  if (text !== null) {
    node.textContent = text;
  }
  return node;
}

// About `count` round tick values (1, 2 or 5 times a power of ten) over [low, high].
function ticks(low, high, count) {
  const span = high - low;
  const raw = span / count;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw) || raw;
  const first = Math.ceil(low / step) * step;
  const values = [];
  for (let v = first; v <= high + step * 1e-9; v += step) {
    values.push(Math.abs(v) < step * 1e-9 ? 0 : v);
  }
  const decimals = Math.max(0, -Math.floor(Math.log10(step) + 1e-9));
  return { values, decimals };
}

// [low, high] widened a little, and to a unit span when it is empty.
function range(values) {
  let low = Math.min(...values);
  let high = Math.max(...values);
  if (!(high > low)) {
    low -= 0.5;
    high += 0.5;
  }
  const margin = (high - low) * 0.05;
  return [low - margin, high + margin];
}

function frameOf(svg, box, xr, yr, xLabel, yLabel) {
  const { left, top, width, height } = box;
  const x = (v) => left + ((v - xr[0]) / (xr[1] - xr[0])) * width;
  const y = (v) => top + height - ((v - yr[0]) / (yr[1] - yr[0])) * height;
  const axes = element('g', { class: 'axes' });
  axes.append(element('rect', { x: left, y: top, width, height, class: 'plot-frame' }));
  const xt = ticks(xr[0], xr[1], Math.max(2, Math.round(width / 100)));
  for (const v of xt.values) {
    axes.append(element('line', { x1: x(v), x2: x(v), y1: top + height, y2: top + height + 5,
                                  class: 'tick' }));
    axes.append(element('line', { x1: x(v), x2: x(v), y1: top, y2: top + height,
                                  class: 'grid' }));
    axes.append(element('text', { x: x(v), y: top + height + 18, 'text-anchor': 'middle',
                                  class: 'tick-label' }, v.toFixed(xt.decimals)));
  }
  const yt = ticks(yr[0], yr[1], Math.max(2, Math.round(height / 50)));
  for (const v of yt.values) {
    axes.append(element('line', { x1: left - 5, x2: left, y1: y(v), y2: y(v), class: 'tick' }));
    axes.append(element('line', { x1: left, x2: left + width, y1: y(v), y2: y(v),
                                  class: 'grid' }));
    axes.append(element('text', { x: left - 8, y: y(v) + 4, 'text-anchor': 'end',
                                  class: 'tick-label' }, v.toFixed(yt.decimals)));
  }
  axes.append(element('text', { x: left + width / 2, y: top + height + 38,
                                'text-anchor': 'middle', class: 'axis-label' }, xLabel));
  axes.append(element('text', { x: 14, y: top + height / 2, 'text-anchor': 'middle',
                                transform: `rotate(-90 14 ${top + height / 2})`,
                                class: 'axis-label' }, yLabel));
  svg.append(axes);
  return { x, y };
}

function polyline(points, map, className, dash) {
  const attributes = { points: points.map(([a, b]) => `${map.x(a).toFixed(2)},${map.y(b).toFixed(2)}`).join(' '),
                       class: `series ${className}`, fill: 'none' };
  if (dash) attributes['stroke-dasharray'] = dash;
  return element('polyline', attributes);
}

// Room for the tick labels left of a plot and below it (CSS px).
const LEFT = 66;
const RIGHT = 14;
const BELOW = 48;

function timePlot(rows, options, width) {
  const height = Math.round(Math.min(320, Math.max(240, width * 0.45)));
  const svg = element('svg', { viewBox: `0 0 ${width} ${height}`, width, height, role: 'img',
                               'aria-labelledby': 'time-plot-title time-plot-desc',
                               id: 'time-plot' });
  svg.append(element('title', { id: 'time-plot-title' }, 'X, Y and Z against the Julian Day'));
  svg.append(element('desc', { id: 'time-plot-desc' },
                     `${rows.length} lines of the table, frame ${options.frame.name}`));
  const scale = options.timeScale === 'ut' ? 'UT' : 'TT';
  const xr = range(rows.map((r) => r[0]));
  const yr = range(rows.flatMap((r) => [r[1], r[2], r[3]]));
  const map = frameOf(svg, { left: LEFT, top: 30, width: width - LEFT - RIGHT,
                             height: height - 30 - BELOW }, xr, yr,
                      `Julian Day (days, ${scale})`, 'X, Y, Z (AU)');
  SERIES.forEach((s, k) => {
    const points = rows.map((r) => [r[0], r[s.index]]);
    if (points.length === 1) {
      svg.append(element('circle', { cx: map.x(points[0][0]), cy: map.y(points[0][1]), r: 3,
                                     class: `marker ${s.className}` }));
    } else {
      svg.append(polyline(points, map, s.className, s.dash));
    }
    const lx = LEFT + 10 + k * 64;
    const legend = element('g', { class: 'legend' });
    legend.append(element('line', { x1: lx, x2: lx + 24, y1: 14, y2: 14,
                                    class: `series ${s.className}`,
                                    'stroke-dasharray': s.dash || 'none' }));
    legend.append(element('text', { x: lx + 30, y: 18, class: 'legend-label' }, s.name));
    svg.append(legend);
  });
  return svg;
}

function pathPlot(rows, options, width) {
  const side = Math.min(width - LEFT - RIGHT, 420);
  const height = 16 + side + BELOW;
  const svg = element('svg', { viewBox: `0 0 ${width} ${height}`, width, height, role: 'img',
                               'aria-labelledby': 'path-plot-title path-plot-desc',
                               id: 'path-plot' });
  svg.append(element('title', { id: 'path-plot-title' }, "The Sun's path in the X-Y plane"));
  svg.append(element('desc', { id: 'path-plot-desc' },
                     `Y against X, frame ${options.frame.name}; a circle marks the first line`));
  const xs = range(rows.map((r) => r[1]));
  const ys = range(rows.map((r) => r[2]));
  // One scale on both axes.
  const half = Math.max(xs[1] - xs[0], ys[1] - ys[0]) / 2;
  const xc = (xs[0] + xs[1]) / 2;
  const yc = (ys[0] + ys[1]) / 2;
  const map = frameOf(svg, { left: LEFT, top: 16, width: side, height: side },
                      [xc - half, xc + half], [yc - half, yc + half], 'X (AU)', 'Y (AU)');
  const points = rows.map((r) => [r[1], r[2]]);
  if (points.length > 1) {
    svg.append(polyline(points, map, 'series-path', ''));
  }
  svg.append(element('circle', { cx: map.x(points[0][0]), cy: map.y(points[0][1]), r: 4,
                                 class: 'marker start' }));
  return svg;
}

export function drawPlots(container, points, options) {
  const rows = [];
  for (let k = 0; k + 3 < points.length; k += 4) {
    const row = [points[k], points[k + 1], points[k + 2], points[k + 3]];
    if (row.every(Number.isFinite)) rows.push(row);
  }
  container.replaceChildren();
  if (rows.length === 0) {
    const note = document.createElement('p');
    note.textContent = 'Nothing to plot: the table has no line with finite values.';
    container.append(note);
    return;
  }
  const time = document.createElement('figure');
  const path = document.createElement('figure');
  const caption = document.createElement('figcaption');
  caption.textContent = rows.length < points.length / 4
      ? `${rows.length} lines plotted; lines with values that are not numbers are left out.`
      : `${rows.length} of the table's lines, evenly spread, frame ${options.frame.name}.`;
  container.append(time, path, caption);
  const draw = () => {
    for (const [figure, plot] of [[time, timePlot], [path, pathPlot]]) {
      const width = Math.max(200, Math.floor(figure.clientWidth));
      if (figure.dataset.width !== String(width)) {
        figure.dataset.width = String(width);
        figure.replaceChildren(plot(rows, options, width));
      }
    }
  };
  draw();
  if (typeof ResizeObserver === 'function') {
    const observer = new ResizeObserver(() => {
      if (!time.isConnected) observer.disconnect();
      else draw();
    });
    observer.observe(container);
  }
}
