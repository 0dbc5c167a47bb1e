// SPDX-License-Identifier: MIT
// The plots of a table, drawn as SVG: X, Y and Z (AU) against the Julian Day, and the
// Sun's path in the X-Y plane. points: (Julian Day, X, Y, Z) per sampled line. Each plot
// is drawn at the width of its figure in CSS px (one unit of the drawing a CSS px); its
// texts (ticks, axes' names, legend) are HTML in strips around the drawing, in the sizes
// of style.css at any width, on the page's own background. A new width draws it again.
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

// A text in a strip beside the drawing at (x, y), in the strip's CSS px: `anchor` says
// which point of the text is there ('top' its top middle, 'end' its right middle, 'start'
// its left middle, 'up' its middle, the text turned a quarter left).
const ANCHORS = {
  top: 'translate(-50%, 0)',
  end: 'translate(-100%, -50%)',
  start: 'translate(0, -50%)',
  up: 'translate(-50%, -50%) rotate(-90deg)',
};

function place(node, left, top, width, height) {
  node.style.left = `${left}px`;
  node.style.top = `${top}px`;
  if (width !== undefined) node.style.width = `${width}px`;
  if (height !== undefined) node.style.height = `${height}px`;
}

function label(strip, x, y, anchor, className, text) {
  const span = document.createElement('span');
  span.className = `plot-label ${className}`;
  span.textContent = text;
  place(span, x, y);
  span.style.transform = ANCHORS[anchor];
  strip.append(span);
}

// Room around a drawing for its texts (CSS px): the legend above it, the Y ticks and the
// Y axis's name left of it, the X ticks and the X axis's name below it, and half of the
// last X tick right of it. The texts never lie over the drawing.
const LEGEND = 28;
const ABOVE = 12;
const LEFT = 66;
const RIGHT = 30;
const BELOW = 46;

// A plot: its box, the drawing (an image with its title and description) of
// plotWidth × plotHeight CSS px, and the strips of text around it.
function plotLayout(id, title, description, plotWidth, plotHeight, withLegend) {
  const top = withLegend ? LEGEND : ABOVE;
  const box = document.createElement('div');
  box.className = 'plot';
  box.style.height = `${top + plotHeight + BELOW}px`;
  const svg = element('svg', { viewBox: `0 0 ${plotWidth} ${plotHeight}`, width: plotWidth,
                               height: plotHeight, role: 'img', id,
                               'aria-labelledby': `${id}-title ${id}-desc` });
  svg.append(element('title', { id: `${id}-title` }, title));
  svg.append(element('desc', { id: `${id}-desc` }, description));
  place(svg, LEFT, top);
  const strip = (left, stripTop, width, height) => {
    const node = document.createElement('div');
    node.className = 'plot-strip';
    // The image's title and description say what the texts show.
    node.setAttribute('aria-hidden', 'true');
    place(node, left, stripTop, width, height);
    box.append(node);
    return node;
  };
  box.append(svg);
  return {
    box, svg, plotWidth, plotHeight,
    legend: withLegend ? strip(LEFT, 0, plotWidth, top) : null,
    xStrip: strip(LEFT, top + plotHeight, plotWidth, BELOW),
    yStrip: strip(0, top, LEFT, plotHeight),
  };
}

// The frame, grid, ticks and names of the axes; the map from values to the drawing.
function axesOf(plot, xr, yr, xLabel, yLabel) {
  const { svg, plotWidth: width, plotHeight: height } = plot;
  const x = (v) => ((v - xr[0]) / (xr[1] - xr[0])) * width;
  const y = (v) => height - ((v - yr[0]) / (yr[1] - yr[0])) * height;
  const axes = element('g', { class: 'axes' });
  const xt = ticks(xr[0], xr[1], Math.max(2, Math.round(width / 100)));
  for (const v of xt.values) {
    axes.append(element('line', { x1: x(v), x2: x(v), y1: 0, y2: height, class: 'grid' }));
    axes.append(element('line', { x1: x(v), x2: x(v), y1: height - 5, y2: height, class: 'tick' }));
    label(plot.xStrip, x(v), 4, 'top', 'tick-label', v.toFixed(xt.decimals));
  }
  const yt = ticks(yr[0], yr[1], Math.max(2, Math.round(height / 50)));
  for (const v of yt.values) {
    axes.append(element('line', { x1: 0, x2: width, y1: y(v), y2: y(v), class: 'grid' }));
    axes.append(element('line', { x1: 0, x2: 5, y1: y(v), y2: y(v), class: 'tick' }));
    label(plot.yStrip, LEFT - 6, y(v), 'end', 'tick-label', v.toFixed(yt.decimals));
  }
  axes.append(element('rect', { x: 0.5, y: 0.5, width: width - 1, height: height - 1,
                                class: 'plot-frame' }));
  label(plot.xStrip, width / 2, 24, 'top', 'axis-label', xLabel);
  label(plot.yStrip, 12, height / 2, 'up', 'axis-label', yLabel);
  svg.append(axes);
  return { x, y };
}

function polyline(points, map, className, dash) {
  const attributes = { points: points.map(([a, b]) => `${map.x(a).toFixed(2)},${map.y(b).toFixed(2)}`).join(' '),
                       class: `series ${className}`, fill: 'none' };
  if (dash) attributes['stroke-dasharray'] = dash;
  return element('polyline', attributes);
}

function timePlot(rows, options, width) {
  const plotWidth = width - LEFT - RIGHT;
  const plotHeight = Math.round(Math.min(250, Math.max(170, plotWidth * 0.38)));
  const plot = plotLayout('time-plot', 'X, Y and Z against the Julian Day',
                          `${rows.length} lines of the table, frame ${options.frame.name}`,
                          plotWidth, plotHeight, true);
  const scale = options.timeScale === 'ut' ? 'UT' : 'TT';
  const xr = range(rows.map((r) => r[0]));
  const yr = range(rows.flatMap((r) => [r[1], r[2], r[3]]));
  const map = axesOf(plot, xr, yr, `Julian Day (days, ${scale})`, 'X, Y, Z (AU)');
  SERIES.forEach((s, k) => {
    const points = rows.map((r) => [r[0], r[s.index]]);
    if (points.length === 1) {
      plot.svg.append(element('circle', { cx: map.x(points[0][0]), cy: map.y(points[0][1]), r: 3,
                                          class: `marker ${s.className}` }));
    } else {
      plot.svg.append(polyline(points, map, s.className, s.dash));
    }
    // The legend: a sample of the line (solid, dashed, dotted) and the name.
    const swatch = document.createElement('span');
    swatch.className = `legend-swatch ${s.className}`;
    place(swatch, 10 + k * 64, LEGEND / 2);
    plot.legend.append(swatch);
    label(plot.legend, 40 + k * 64, LEGEND / 2, 'start', 'legend-label', s.name);
  });
  return plot.box;
}

function pathPlot(rows, options, width) {
  const side = Math.min(width - LEFT - RIGHT, 420);
  const plot = plotLayout('path-plot', "The Sun's path in the X-Y plane",
                          `Y against X, frame ${options.frame.name}; a circle marks the first line`,
                          side, side, false);
  const xs = range(rows.map((r) => r[1]));
  const ys = range(rows.map((r) => r[2]));
  // One scale on both axes.
  const half = Math.max(xs[1] - xs[0], ys[1] - ys[0]) / 2;
  const xc = (xs[0] + xs[1]) / 2;
  const yc = (ys[0] + ys[1]) / 2;
  const map = axesOf(plot, [xc - half, xc + half], [yc - half, yc + half], 'X (AU)', 'Y (AU)');
  const points = rows.map((r) => [r[1], r[2]]);
  if (points.length > 1) {
    plot.svg.append(polyline(points, map, 'series-path', ''));
  }
  plot.svg.append(element('circle', { cx: map.x(points[0][0]), cy: map.y(points[0][1]), r: 4,
                                      class: 'marker start' }));
  return plot.box;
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
    note.textContent = options.lines === 0 ? 'Nothing to plot: the table has no lines.'
                                           : 'Nothing to plot: the table has no line with finite values.';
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
