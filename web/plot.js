// SPDX-License-Identifier: MIT
// The plots of a table, drawn as SVG: X, Y and Z (AU) against the Julian Day, and the
// Sun's path in the X-Y plane. points: (Julian Day, X, Y, Z) per sampled line, in the
// table's order. Each plot is drawn at the width of its figure in CSS px (one unit of the
// drawing a CSS px); its texts (ticks, axes' names, legend) are HTML in strips around the
// drawing, in the sizes of style.css (which follow the page's font size), on the page's own
// background. A new width draws it again. Where a pixel column holds more than two
// samples, X, Y and Z are drawn as the band from their least to their greatest value in
// the column (an envelope), so that a long span shows its true outline; each plot can be
// downloaded as SVG or PNG, its texts included.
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

// About `count` round tick values (1, 2 or 5 times a power of ten) over [low, high], and
// at least three where their labels still fit: a narrow plot takes a finer step as long as
// a step is at least `room(labels)` (the span of the widest label, in the data's units).
function ticks(low, high, count, room) {
  const raw = (high - low) / count;
  let power = 10 ** Math.floor(Math.log10(raw));
  const steps = [];
  for (let k = 0; k < 4; ++k, power /= 10) steps.push(10 * power, 5 * power, 2 * power, power);
  let best = null;
  for (const step of steps) {
    if (best !== null && step < raw && best.values.length >= 3) break;
    const first = Math.ceil(low / step) * step;
    const values = [];
    for (let k = 0, v = first; v <= high + step * 1e-9; v = first + ++k * step) {
      values.push(Math.abs(v) < step * 1e-9 ? 0 : v);
    }
    const decimals = Math.max(0, -Math.floor(Math.log10(step) + 1e-9));
    const labels = values.map((v) => v.toFixed(decimals));
    if (best !== null && step < room(labels)) break;
    best = { values, decimals };
  }
  return best;
}

// The room a row of tick labels needs: the widest label and a gap (CSS px), and the
// height of a line for a column of them.
const labelWidth = (labels) => (Math.max(...labels.map((l) => l.length)) * 0.62 * 0.75 + 0.75) * REM;
const labelHeight = () => 1.4 * 0.75 * REM;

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

// A text; where it is in its plot's box and its anchor are kept for the download.
function label(strip, x, y, anchor, className, text) {
  const span = document.createElement('span');
  span.className = `plot-label ${className}`;
  span.textContent = text;
  place(span, x, y);
  span.style.transform = ANCHORS[anchor];
  span.dataset.anchor = anchor;
  span.dataset.at = `${strip.boxLeft + x} ${strip.boxTop + y}`;
  strip.append(span);
}

// Room around a drawing for its texts, in units of the page's font size (rem, 16 CSS px by
// default): the legend above it, the Y ticks and the Y axis's name left of it, the X ticks
// and the X axis's name below it, and half of the last X tick right of it. The texts never
// lie over the drawing.
const ROOM = { legend: 1.75, above: 0.75, left: 4.125, right: 1.875, below: 2.875 };
let LEGEND = 28;
let ABOVE = 12;
let LEFT = 66;
let RIGHT = 30;
let BELOW = 46;
// CSS px of 1rem: the page's font size.
let REM = 16;

function measureRoom() {
  REM = parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
  LEGEND = Math.round(ROOM.legend * REM);
  ABOVE = Math.round(ROOM.above * REM);
  LEFT = Math.round(ROOM.left * REM);
  RIGHT = Math.round(ROOM.right * REM);
  BELOW = Math.round(ROOM.below * REM);
}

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
    node.boxLeft = left;
    node.boxTop = stripTop;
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
  // The ranges of the axes in the data's units, for readers of the drawing.
  svg.dataset.xRange = `${xr[0]} ${xr[1]}`;
  svg.dataset.yRange = `${yr[0]} ${yr[1]}`;
  const axes = element('g', { class: 'axes' });
  const perX = (xr[1] - xr[0]) / width;
  const perY = (yr[1] - yr[0]) / height;
  const xt = ticks(xr[0], xr[1], Math.max(2, Math.round(width / (6.25 * REM))),
                   (labels) => labelWidth(labels) * perX);
  for (const v of xt.values) {
    axes.append(element('line', { x1: x(v), x2: x(v), y1: 0, y2: height, class: 'grid' }));
    axes.append(element('line', { x1: x(v), x2: x(v), y1: height - 5, y2: height, class: 'tick' }));
    label(plot.xStrip, x(v), 0.25 * REM, 'top', 'tick-label', v.toFixed(xt.decimals));
  }
  const yt = ticks(yr[0], yr[1], Math.max(2, Math.round(height / (3.125 * REM))),
                   () => labelHeight() * perY);
  for (const v of yt.values) {
    axes.append(element('line', { x1: 0, x2: width, y1: y(v), y2: y(v), class: 'grid' }));
    axes.append(element('line', { x1: 0, x2: 5, y1: y(v), y2: y(v), class: 'tick' }));
    label(plot.yStrip, LEFT - 0.375 * REM, y(v), 'end', 'tick-label', v.toFixed(yt.decimals));
  }
  axes.append(element('rect', { x: 0.5, y: 0.5, width: width - 1, height: height - 1,
                                class: 'plot-frame' }));
  label(plot.xStrip, width / 2, 1.5 * REM, 'top', 'axis-label', xLabel);
  label(plot.yStrip, 0.75 * REM, height / 2, 'up', 'axis-label', yLabel);
  svg.append(axes);
  return { x, y };
}

function polyline(points, map, className, dash) {
  const attributes = { points: points.map(([a, b]) => `${map.x(a).toFixed(2)},${map.y(b).toFixed(2)}`).join(' '),
                       class: `series ${className}`, fill: 'none' };
  if (dash) attributes['stroke-dasharray'] = dash;
  return element('polyline', attributes);
}

// The samples of each pixel column of a drawing `width` px wide: the least and greatest X, Y
// and Z of the rows whose Julian Day falls in the column, and how many there are.
function columnsOf(rows, x, width) {
  const columns = new Map();
  for (const r of rows) {
    const k = Math.min(width - 1, Math.max(0, Math.floor(x(r[0]))));
    let c = columns.get(k);
    if (c === undefined) {
      c = { at: k + 0.5, count: 0, low: [r[1], r[2], r[3]], high: [r[1], r[2], r[3]] };
      columns.set(k, c);
    }
    c.count += 1;
    for (let j = 0; j < 3; ++j) {
      c.low[j] = Math.min(c.low[j], r[j + 1]);
      c.high[j] = Math.max(c.high[j], r[j + 1]);
    }
  }
  return [...columns.values()].sort((a, b) => a.at - b.at);
}

// The band of one coordinate over the columns: its greatest values left to right, then
// its least right to left.
function envelope(columns, j, map, className) {
  const top = columns.map((c) => `${c.at.toFixed(2)},${map.y(c.high[j]).toFixed(2)}`);
  const bottom = columns.map((c) => `${c.at.toFixed(2)},${map.y(c.low[j]).toFixed(2)}`).reverse();
  return element('polygon', { points: [...top, ...bottom].join(' '),
                              class: `series envelope ${className}` });
}

function timePlot(rows, options, width) {
  const plotWidth = width - LEFT - RIGHT;
  const plotHeight = Math.round(Math.min(15.625 * REM, Math.max(10.625 * REM, plotWidth * 0.38)));
  const plot = plotLayout('time-plot', 'X, Y and Z against the Julian Day',
                          `${rows.length} lines of the table, frame ${options.frame.name}`,
                          plotWidth, plotHeight, true);
  // The table's time scale: TT, UT or UTC.
  const scale = (options.timeScale || 'tt').toUpperCase();
  const xr = range(rows.map((r) => r[0]));
  const yr = range(rows.flatMap((r) => [r[1], r[2], r[3]]));
  const map = axesOf(plot, xr, yr, `Julian Day (days, ${scale})`, 'X, Y, Z (AU)');
  const columns = columnsOf(rows, map.x, plotWidth);
  // More than two samples in a column: the envelope, else the line through the samples.
  const banded = columns.some((c) => c.count > 2);
  plot.svg.dataset.drawn = banded ? 'envelope' : 'lines';
  SERIES.forEach((s, k) => {
    const points = rows.map((r) => [r[0], r[s.index]]);
    if (banded) {
      plot.svg.append(envelope(columns, s.index - 1, map, s.className));
    } else if (points.length === 1) {
      plot.svg.append(element('circle', { cx: map.x(points[0][0]), cy: map.y(points[0][1]), r: 3,
                                          class: `marker ${s.className}` }));
    } else {
      plot.svg.append(polyline(points, map, s.className, s.dash));
    }
    // The legend: a sample of the line (solid, dashed, dotted) and the name.
    const swatch = document.createElement('span');
    swatch.className = `legend-swatch ${s.className}`;
    place(swatch, (0.625 + k * 4) * REM, LEGEND / 2);
    swatch.dataset.at = `${LEFT + (0.625 + k * 4) * REM} ${LEGEND / 2}`;
    plot.legend.append(swatch);
    label(plot.legend, (2.5 + k * 4) * REM, LEGEND / 2, 'start', 'legend-label', s.name);
  });
  return plot.box;
}

// Days between samples above which the path is drawn as dots: joined, samples this far
// apart would cut across the orbit (a sixteenth of a year).
const PATH_GAP_DAYS = 365.25 / 16;

function pathPlot(rows, options, width) {
  const side = Math.min(width - LEFT - RIGHT, 26.25 * REM);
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
  const gap = rows.length > 1 ? Math.abs(rows[1][0] - rows[0][0]) : 0;
  plot.svg.dataset.drawn = gap > PATH_GAP_DAYS ? 'dots' : 'lines';
  if (points.length > 1 && gap <= PATH_GAP_DAYS) {
    plot.svg.append(polyline(points, map, 'series-path', ''));
  } else if (points.length > 1) {
    // One dot for each pixel that a sample falls in.
    const pixels = new Set(points.map(([a, b]) => `${Math.round(map.x(a))},${Math.round(map.y(b))}`));
    const d = [...pixels].map((p) => `M${p}h0`).join('');
    plot.svg.append(element('path', { d, class: 'series series-path dots' }));
  }
  plot.svg.append(element('circle', { cx: map.x(points[0][0]), cy: map.y(points[0][1]), r: 4,
                                      class: 'marker start' }));
  return plot.box;
}

// The plot in `box` as one SVG document: its drawing and its texts, in the colours and
// sizes they have on the page, on the page's background.
function standaloneSvg(box) {
  const width = box.clientWidth;
  const height = box.clientHeight;
  const out = element('svg', { xmlns: SVG, width, height, viewBox: `0 0 ${width} ${height}` });
  const page = getComputedStyle(document.body);
  out.append(element('rect', { width, height, fill: page.backgroundColor }));
  const drawing = box.querySelector('svg');
  const copy = drawing.cloneNode(true);
  copy.removeAttribute('id');
  copy.setAttribute('x', drawing.style.left.replace('px', ''));
  copy.setAttribute('y', drawing.style.top.replace('px', ''));
  // The style sheet's colours and strokes, written on each element of the copy.
  const originals = [...drawing.querySelectorAll('*')];
  [...copy.querySelectorAll('*')].forEach((node, k) => {
    node.removeAttribute('id');
    const style = getComputedStyle(originals[k]);
    for (const name of ['fill', 'stroke', 'stroke-width', 'stroke-dasharray', 'fill-opacity',
                        'stroke-linecap']) {
      node.setAttribute(name, style.getPropertyValue(name));
    }
  });
  out.append(copy);
  const TEXT_ANCHORS = { top: ['middle', 'hanging'], end: ['end', 'central'],
                         start: ['start', 'central'], up: ['middle', 'central'] };
  for (const span of box.querySelectorAll('.plot-label')) {
    const [x, y] = span.dataset.at.split(' ').map(Number);
    const [anchor, baseline] = TEXT_ANCHORS[span.dataset.anchor];
    const style = getComputedStyle(span);
    const text = element('text', {
      x, y, 'text-anchor': anchor, 'dominant-baseline': baseline, fill: style.color,
      'font-size': style.fontSize, 'font-family': style.fontFamily,
    }, span.textContent);
    if (span.dataset.anchor === 'up') text.setAttribute('transform', `rotate(-90 ${x} ${y})`);
    out.append(text);
  }
  for (const swatch of box.querySelectorAll('.legend-swatch')) {
    const [x, y] = swatch.dataset.at.split(' ').map(Number);
    const style = getComputedStyle(swatch);
    const dash = { dashed: '6 3', dotted: '2 2' }[style.borderTopStyle] || 'none';
    out.append(element('line', { x1: x, x2: x + swatch.offsetWidth, y1: y, y2: y,
                                 stroke: style.borderTopColor, 'stroke-width': 2,
                                 'stroke-dasharray': dash }));
  }
  return new XMLSerializer().serializeToString(out);
}

// The plot as a PNG of twice its size in CSS px.
async function pngOf(svgText, width, height) {
  const url = URL.createObjectURL(new Blob([svgText], { type: 'image/svg+xml' }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = 2 * width;
    canvas.height = 2 * height;
    const context = canvas.getContext('2d');
    context.scale(2, 2);
    context.drawImage(image, 0, 0, width, height);
    return await new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  } finally {
    URL.revokeObjectURL(url);
  }
}

function save(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// The buttons that download the plot of `figure` (named `title`) as SVG and PNG.
function downloads(figure, title, stem) {
  const tools = document.createElement('div');
  tools.className = 'plot-tools';
  for (const kind of ['SVG', 'PNG']) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `Save as ${kind}`;
    button.setAttribute('aria-label', `Save as ${kind}: ${title}`);
    button.addEventListener('click', async () => {
      const box = figure.querySelector('.plot');
      const svgText = standaloneSvg(box);
      const name = `${stem}.${kind.toLowerCase()}`;
      if (kind === 'SVG') save(new Blob([svgText], { type: 'image/svg+xml' }), name);
      else save(await pngOf(svgText, box.clientWidth, box.clientHeight), name);
    });
    tools.append(button);
  }
  return tools;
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
  const stem = options.fileStem || 'suncoord';
  const draw = () => {
    measureRoom();
    for (const [figure, plot, title, name] of [
      [time, timePlot, 'X, Y and Z against the Julian Day', `${stem}-xyz`],
      [path, pathPlot, "The Sun's path in the X-Y plane", `${stem}-path`]]) {
      const width = Math.max(200, Math.floor(figure.clientWidth));
      const key = `${width} ${REM}`;
      if (figure.dataset.drawnAt !== key) {
        figure.dataset.drawnAt = key;
        figure.dataset.width = String(width);
        figure.replaceChildren(plot(rows, options, width), downloads(figure, title, name));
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
