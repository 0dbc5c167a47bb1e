// SPDX-License-Identifier: MIT
// The page: the form, the worker that computes the table, the text, the download and the
// plot. The worker (worker.js) does all the arithmetic; this script only moves bytes.
import { drawPlots } from './plot.js';

// The text shown in #table: the whole table up to this many bytes; a longer table shows
// its first lines up to this size, says so, and downloads whole.
export const SHOWN_BYTES_LIMIT = 1024 * 1024;
// Bytes of one chunk from the worker.
const CHUNK_BYTES = 1 << 20;
// A table of more lines is streamed: the worker keeps it in a file of the browser's (the
// origin's private file system, or Blobs where there is none), the page gets its first
// lines to show and the plots' points, and the download is that file. Up to this size the
// page keeps the table's chunks itself (a million classic lines are 47,000,000 bytes).
export const STREAM_LINES = 1_000_000;

// The files of streamed tables in the origin's private file system (worker.js names them).
const STREAM_FILE_PREFIX = 'table-';

const ANSWER_NAMES = ['year', 'month', 'day', 'lines', 'step'];
const FIELD_NAMES = [...ANSWER_NAMES, 'jd'];
const OPTION_NAMES = ['format', 'frame', 'time', 'velocity', 'date_column'];
// The options that are boxes: a link gives them as yes (1, true, yes, on) or no.
const FLAG_NAMES = ['velocity', 'date_column'];
// The date-and-time form's fields (the step's number; its unit is a list of its own).
const DATED_NAMES = ['start', 'zone', 'stop', 'span-lines', 'span-step'];
// The fields that can carry a message.
const MESSAGE_FIELDS = [...DATED_NAMES, ...FIELD_NAMES, ...OPTION_NAMES];
// The query's names: the answers, the start Julian Day and the options; the dated form's
// start, stop and zone (with lines and step, the step with its unit: step=10min).
const QUERY_NAMES = [...FIELD_NAMES, ...OPTION_NAMES, 'start', 'stop', 'zone'];
const STEP_UNITS = ['d', 'h', 'min', 's'];
// The layout of one column (style.css): a phone, where the dated form opens first.
const NARROW = '(max-width: 44rem)';
const VELOCITY_VALUES = { 1: true, true: true, yes: true, on: true,
                          0: false, false: false, no: false, off: false };
const FORMATS = {
  table: { label: 'table (the classic line)', extension: 'txt', type: 'text/plain' },
  csv: { label: 'CSV', extension: 'csv', type: 'text/csv' },
  json: { label: 'JSON Lines', extension: 'jsonl', type: 'application/jsonl' },
  ecsv: { label: 'ECSV', extension: 'ecsv', type: 'text/plain' },
};

const $ = (id) => document.getElementById(id);
const form = $('questions');
const statusLine = $('status');
const progress = $('progress');
const tableElement = $('table');
const download = $('download');
const numberFormat = new Intl.NumberFormat('en-US');

let worker = null;
let ready = null;        // resolves with the worker's 'ready' message
let frames = [];
let nextId = 1;
let current = null;      // the table being computed: { id, parts, shown, ... }
let downloadUrl = null;
let answered = 0;        // tables finished or refused, for scripts that wait on the page
let linkErrors = {};     // what the link carried that the page cannot take, by field
let shownLink = null;    // the address of the table shown, for Copy link and Share
let shownFile = null;    // the name of the file of the big table shown, if any

// "1 line", "2 lines", "1,000 lines".
function count(n, one, many) {
  return `${numberFormat.format(n)} ${n === 1 ? one : many}`;
}

// A time of computing: whole milliseconds below a second, else seconds to 0.01 s.
function duration(milliseconds) {
  const ms = Math.round(milliseconds);
  return ms < 1000 ? `${ms} ms` : `${(milliseconds / 1000).toFixed(2)} s`;
}

// The date-and-time form: its text "YYYY-MM-DDThh:mm[:ss[.sss]]" (a datetime-local
// input's value, years of four digits or more) as numbers; null for any other text.
function wallClock(text) {
  const m = /^(\d{4,6})-(\d\d)-(\d\d)T(\d\d):(\d\d)(?::(\d\d)(?:\.(\d{1,3}))?)?$/.exec(text);
  if (m === null) return null;
  const [year, month, day, hour, minute, second] = m.slice(1, 7).map((v) => Number(v || 0));
  return { year, month, day, hour, minute, second, ms: Number((m[7] || '').padEnd(3, '0')) };
}

const pad = (n, width) => String(n).padStart(width, '0');

// ISO 8601 of an instant (ms since 1970 UTC) in UTC, with a Z: years 0 to 9999 of four
// digits, others signed; the milliseconds when there are some.
function utcText(time) {
  const d = new Date(time);
  const y = d.getUTCFullYear();
  const year = y >= 0 && y <= 9999 ? pad(y, 4) : `${y < 0 ? '-' : '+'}${pad(Math.abs(y), 4)}`;
  const ms = d.getUTCMilliseconds();
  return `${year}-${pad(d.getUTCMonth() + 1, 2)}-${pad(d.getUTCDate(), 2)}T` +
         `${pad(d.getUTCHours(), 2)}:${pad(d.getUTCMinutes(), 2)}:${pad(d.getUTCSeconds(), 2)}` +
         `${ms === 0 ? '' : `.${pad(ms, 3)}`}Z`;
}

// The local time's fields of an instant, the wall clock's text as the input holds it.
function localText(time) {
  const d = new Date(time);
  return `${pad(d.getFullYear(), 4)}-${pad(d.getMonth() + 1, 2)}-${pad(d.getDate(), 2)}T` +
         `${pad(d.getHours(), 2)}:${pad(d.getMinutes(), 2)}:${pad(d.getSeconds(), 2)}`;
}

function sameWallClock(time, c) {
  const d = new Date(time);
  return d.getFullYear() === c.year && d.getMonth() + 1 === c.month && d.getDate() === c.day &&
         d.getHours() === c.hour && d.getMinutes() === c.minute && d.getSeconds() === c.second;
}

// A local wall-clock time as an instant, by the browser's time-zone data (Date), and what
// kind of local time it is: 'once'; 'skipped' (the clocks jump over it, into summer time:
// Date reads it with the offset before the change, so it lands as late after the change
// as it is into the gap); 'twice' (the clocks go back over it: Date takes the first, the
// summer time's).
function localInstant(c) {
  const d = new Date(2000, 0, 1);
  d.setFullYear(c.year, c.month - 1, c.day);
  d.setHours(c.hour, c.minute, c.second, c.ms);
  const time = d.getTime();
  if (!sameWallClock(time, c)) return { time, kind: 'skipped' };
  // Another instant of the same wall clock: at an offset of the day before or after.
  const offset = (t) => new Date(t).getTimezoneOffset();
  for (const other of [offset(time - 86400000), offset(time + 86400000)]) {
    const t = time + (other - offset(time)) * 60000;
    if (t !== time && offset(t) === other && sameWallClock(t, c)) return { time, kind: 'twice' };
  }
  return { time, kind: 'once' };
}

// The time zone the browser gives (an IANA name), for the list's label.
function localZoneName() {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || '';
  } catch {
    return '';
  }
}

// A field of the dated form (start or stop) in UTC: { text, note } with the ISO text the
// library reads (a Z, UTC), and what the page says of it beside the field; text '' when
// the field is empty, null when it holds no date and time.
function datedInstant(name, zone) {
  const value = $(name).value;
  if (value === '') return { text: '', note: '' };
  const c = wallClock(value);
  if (c === null) return null;
  if (zone === 'utc') {
    return { text: `${value}Z`, note: 'UTC, as given' };
  }
  const { time, kind } = localInstant(c);
  const text = utcText(time);
  const shown = `${text.replace(/Z$/, '')} UTC`;
  if (kind === 'skipped') {
    return { text, note: `${value.replace('T', ' ')} does not exist here (the clocks skip it ` +
                         `into summer time): read as ${localText(time).replace('T', ' ')}, ` +
                         `${shown}` };
  }
  if (kind === 'twice') {
    return { text, note: `${value.replace('T', ' ')} comes twice here (the clocks go back): ` +
                         `the first, ${shown}` };
  }
  return { text, note: `${shown}` };
}

// The step as the program's --step takes it: a number in days bare, as the program reads
// it, others with their unit; with no number, the unit alone, which the parser refuses
// (an empty step would be the default of a day).
function stepText(number, unit) {
  return number !== '' && unit === 'd' ? number : `${number}${unit}`;
}

// What the dated form gives the library: start, stop, lines and step as the program's
// --start, --stop, --lines and --step take them ('' for one not given), and the notes of
// the start and the stop.
function datedOfForm() {
  const zone = $('zone').value;
  const until = $('end').value;
  const start = datedInstant('start', zone);
  const stop = until === 'stop' ? datedInstant('stop', zone) : { text: '', note: '' };
  return {
    start: start === null ? '' : start.text,
    stop: stop === null ? '' : stop.text,
    lines: until === 'lines' ? $('span-lines').value.trim() : '',
    step: stepText($('span-step').value.trim(), $('step-unit').value),
    notes: { start: start === null ? '' : start.note, stop: stop === null ? '' : stop.note },
  };
}

// The notes under the start and the stop: the UTC instants the table starts and stops at.
function showInstants() {
  const dated = datedOfForm();
  $('start-utc').textContent = dated.notes.start;
  $('stop-utc').textContent = $('end').value === 'stop' ? dated.notes.stop : '';
}

// The way the start is given: 'dated' (date and time) or 'classic' (the five questions).
function modeOfForm() {
  return $('mode-dated').checked ? 'dated' : 'classic';
}

// Shows the form of a mode; the dated form computes in UTC, so the time scale shows UTC.
let classicTime = null;
function showMode(mode) {
  $(`mode-${mode}`).checked = true;
  const dated = mode === 'dated';
  $('dated').hidden = !dated;
  document.querySelector('fieldset.answers').hidden = dated;
  $('jd-field').hidden = dated;
  const time = $('time');
  if (dated && !time.disabled) {
    classicTime = time.value;
    time.value = 'utc';
    time.disabled = true;
    $('time-help').textContent = 'UTC: the date-and-time form computes in UTC';
  } else if (!dated && time.disabled) {
    time.disabled = false;
    if (classicTime !== null) time.value = classicTime;
    $('time-help').textContent = 'of the start date and of the Julian Day column';
  }
  $('stop-field').hidden = !dated || $('end').value !== 'stop';
  $('span-lines-field').hidden = !dated || $('end').value !== 'lines';
  if (dated) showInstants();
}

// Now, to the second, in the chosen zone.
function setNow() {
  const now = Date.now();
  const time = now - (now % 1000 + 1000) % 1000;
  $('start').value = $('zone').value === 'utc' ? utcText(time).replace(/Z$/, '') : localText(time);
  showInstants();
}

function markAnswered() {
  document.body.dataset.answered = String(++answered);
}

// Why a file of the site could not be had, in plain words: the server's HTTP status
// ("HTTP 404 Not Found"), or that no server answered.
async function whyNotLoaded(name) {
  try {
    const response = await fetch(name, { cache: 'no-store' });
    return response.ok ? `HTTP ${response.status}, but what came could not be run`
                       : `HTTP ${response.status}${response.statusText ? ` ${response.statusText}` : ''}`;
  } catch {
    return 'no answer from the server';
  }
}

// A worker that announces itself ready; onmessage goes to `route`. `ready` rejects, with
// what failed, when the worker's script or the module cannot be loaded.
function startWorker() {
  worker = new Worker('worker.js');
  let loaded = false;
  ready = new Promise((resolve, reject) => {
    worker.addEventListener('message', function first(event) {
      if (event.data.type === 'ready') {
        loaded = true;
        worker.removeEventListener('message', first);
        resolve(event.data);
      } else if (event.data.type === 'failed') {
        reject(new Error(event.data.message));
      }
    });
    worker.addEventListener('error', async (event) => {
      event.preventDefault();
      // A script that does not load gives an error event without a message.
      const what = event.message
        ? `the worker failed: ${event.message}`
        : `the worker's script worker.js could not be loaded (${await whyNotLoaded('worker.js')})`;
      if (!loaded) {
        reject(new Error(what));
      } else {
        failWorker(what);
      }
    });
  });
  // Waiting code sees the failure; the page says it once.
  ready.catch(() => {});
  worker.addEventListener('message', (event) => route(event.data));
}

// The worker stopped with an error: the table being computed ends, and a new worker is
// started from the same files (kept by the service worker).
function failWorker(what) {
  if (current !== null) {
    current = null;
    setBusy(false);
    clearResult();
  }
  statusLine.textContent = `The table could not be computed: ${what}.`;
  markAnswered();
  replaceWorker();
}

// A new worker in place of one that failed, from the same files (kept by the service worker).
function replaceWorker() {
  worker.terminate();
  startWorker();
}

function answersOfForm() {
  const answers = {};
  for (const name of FIELD_NAMES) {
    // Blanks around an answer are dropped, as a shell drops them between arguments.
    answers[name] = $(name).value.trim();
  }
  return answers;
}

function optionsOfForm() {
  return {
    format: $('format').value,
    frame: $('frame').value,
    time: $('time').value,
    velocity: $('velocity').checked,
    date_column: $('date_column').checked,
  };
}

function showErrors(errors) {
  for (const name of MESSAGE_FIELDS) {
    const message = errors[name] || '';
    $(`${name}-error`).textContent = message;
    if (message !== '') {
      $(name).setAttribute('aria-invalid', 'true');
    } else {
      $(name).removeAttribute('aria-invalid');
    }
  }
  $('form-error').textContent = errors.form || '';
  const first = MESSAGE_FIELDS.find((name) => errors[name]);
  if (first) {
    $(first).focus();
  }
}

function setBusy(busy) {
  $('cancel').disabled = !busy;
  // While a table is computed the bar of Compute and Cancel stays at the foot of the
  // screen wherever the page is scrolled.
  document.body.classList.toggle('busy', busy);
  progress.hidden = !busy;
  if (!busy) {
    progress.value = 0;
    $('progress-text').textContent = '';
  }
}

function clearResult() {
  tableElement.textContent = '';
  tableElement.removeAttribute('data-complete');
  tableElement.removeAttribute('data-columns');
  $('table-scroll-hint').hidden = true;
  $('table-note').hidden = true;
  $('span-warning').hidden = true;
  $('span-warning').textContent = '';
  tableElement.setAttribute('aria-label', 'The table\'s text: none yet');
  $('copy').disabled = true;
  $('copy-link').disabled = true;
  $('share-link').disabled = true;
  shownLink = null;
  shownFile = null;
  if (downloadUrl !== null) {
    URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
  }
  download.removeAttribute('href');
  download.classList.add('disabled');
  download.setAttribute('aria-disabled', 'true');
  download.tabIndex = -1;
  download.removeAttribute('download');
  download.textContent = 'Download';
  $('plot-area').replaceChildren();
}

// The page's query: the answers and the options of this table.
function queryOf(answers, options) {
  const query = new URLSearchParams();
  const dated = answers.dated ? answers.dated.field : null;
  if (dated !== null) {
    // The dated form's fields as given (local or UTC, as zone says); its table is in UTC.
    query.set('start', dated.start);
    if (dated.until === 'stop') query.set('stop', dated.stop);
    else query.set('lines', dated.lines);
    query.set('step', dated.step);
    query.set('zone', dated.zone);
  } else {
    if (answers.jd !== '') {
      query.set('jd', answers.jd);
    } else {
      for (const name of ['year', 'month', 'day']) query.set(name, answers[name]);
    }
    query.set('lines', answers.lines);
    query.set('step', answers.step);
  }
  if (options.format !== 'table') query.set('format', options.format);
  if (options.frame !== 'classic') query.set('frame', options.frame);
  if (options.velocity) query.set('velocity', '1');
  if (options.date_column) query.set('date_column', '1');
  if (options.time !== 'tt' && dated === null) query.set('time', options.time);
  return query;
}

// How a big table is split over workers: by default over every core above 20,000 lines
// (worker.js). A test or a benchmark sets window.suncoordSplit before the page loads:
// { workers, lines (the fewest lines split), rangeLines (most lines of one range) }.
function splitChoice() {
  const choice = window.suncoordSplit;
  return choice && typeof choice === 'object' ? { ...choice } : undefined;
}

async function computeFromForm() {
  const answers = answersOfForm();
  const options = optionsOfForm();
  if (modeOfForm() === 'dated') {
    // The table of the dated form is in UTC; the link keeps the fields as they were given.
    const dated = datedOfForm();
    showInstants();
    dated.field = {
      start: $('start').value, stop: $('stop').value, lines: $('span-lines').value.trim(),
      step: `${$('span-step').value.trim()}${$('step-unit').value}`,
      zone: $('zone').value, until: $('end').value,
    };
    answers.dated = dated;
    options.time = 'utc';
  }
  if (current !== null) {
    cancel('Cancelled: a new table was asked for.');
  }
  try {
    await ready;
  } catch (error) {
    statusLine.textContent = `The table could not be computed: ${error.message}.`;
    markAnswered();
    return;
  }
  if (Object.keys(linkErrors).length > 0) {
    clearResult();
    showErrors(linkErrors);
    statusLine.textContent = 'The link\'s options need correcting: see the messages beside them.';
    markAnswered();
    return;
  }
  showErrors({});
  clearResult();
  current = {
    id: nextId++, answers, options, parts: [], bytes: 0, shown: [], shownBytes: 0,
    complete: true, lines: 0, started: performance.now(),
  };
  setBusy(true);
  worker.postMessage({ type: 'compute', id: current.id, answers, options,
                       chunkBytes: CHUNK_BYTES, streamLines: STREAM_LINES,
                       shownBytes: SHOWN_BYTES_LIMIT, split: splitChoice() });
}

// Ends the table being computed: the worker stops it between two parts and keeps its
// module for the next table.
function cancel(message) {
  if (current === null) {
    return;
  }
  worker.postMessage({ type: 'cancel', id: current.id });
  current = null;
  setBusy(false);
  clearResult();
  statusLine.textContent = message;
}

// Cancel or Escape: the table ends and the focus goes back to Compute.
function cancelByUser() {
  if (current === null) return;
  cancel('Cancelled.');
  $('compute').focus();
}

function keepChunk(table, bytes, written) {
  if (table.streamed) {
    table.bytes = written;
  } else {
    table.parts.push(bytes);
    table.bytes += bytes.length;
  }
  if (table.shownBytes >= SHOWN_BYTES_LIMIT) {
    table.complete = false;
    return;
  }
  let shown = bytes;
  if (table.shownBytes + bytes.length > SHOWN_BYTES_LIMIT) {
    // Whole lines only, up to the limit.
    const room = SHOWN_BYTES_LIMIT - table.shownBytes;
    const end = bytes.subarray(0, room).lastIndexOf(10) + 1;
    shown = bytes.subarray(0, end);
    table.complete = false;
  }
  table.shown.push(new TextDecoder('ascii').decode(shown));
  table.shownBytes += shown.length;
}

// The names of the classic line's columns, each ending where its numbers end in `line`.
const COLUMN_NAMES = ['JD', 'X', 'Y', 'Z', 'dX/dt', 'dY/dt', 'dZ/dt'];

function columnsOf(line) {
  let names = '';
  let k = 0;
  for (const match of line.matchAll(/\S+/g)) {
    const end = match.index + match[0].length;
    const name = COLUMN_NAMES[k++] || '';
    names = names.padEnd(end - name.length, ' ') + name;
  }
  return names;
}

// The text in #table, its header row kept in view as it scrolls: the CSV's (ECSV's)
// column names, or the classic columns' names above the lines (not part of the text).
function showText(text, options) {
  tableElement.removeAttribute('data-columns');
  tableElement.replaceChildren();
  if (options.format === 'csv' || options.format === 'ecsv') {
    const lines = text.split(/(?<=\n)/);
    const k = lines.findIndex((line) => !line.startsWith('#'));
    if (k >= 0) {
      const head = document.createElement('span');
      head.className = 'table-head';
      head.textContent = lines[k];
      tableElement.append(lines.slice(0, k).join(''), head, lines.slice(k + 1).join(''));
      return;
    }
  } else if (options.format === 'table' && text !== '') {
    tableElement.dataset.columns = columnsOf(text.slice(0, text.indexOf('\n')));
  }
  tableElement.textContent = text;
}

// Whether #table is wider than its box: then the page says that it scrolls sideways.
function showScrollHint() {
  $('table-scroll-hint').hidden =
      tableElement.textContent === '' || tableElement.scrollWidth <= tableElement.clientWidth;
}

function finish(table, message) {
  const format = FORMATS[table.options.format];
  const text = table.shown.join('');
  if (!table.displayed) showText(text, table.options);
  tableElement.dataset.complete = table.complete ? 'true' : 'false';
  const note = $('table-note');
  if (table.lines === 0) {
    note.textContent = table.bytes === 0 ? 'The table is empty: it has no lines.'
                                         : 'The table has no lines: only its header.';
    note.hidden = false;
  } else if (!table.complete) {
    const shownLines = text.split('\n').length - 1;
    note.textContent = `The table is ${count(table.bytes, 'byte', 'bytes')}: the first ` +
        `${count(shownLines, 'line is', 'lines are')} shown here; Copy copies them, and the ` +
        'download holds the whole table.';
    note.hidden = false;
  }
  $('copy').disabled = text === '';
  showScrollHint();
  // A streamed table's download is the worker's file, on disk (or Blobs).
  const blob = message.file ? new Blob([message.file], { type: format.type })
                            : new Blob(table.parts, { type: format.type });
  if (message.file && message.file.name) shownFile = message.file.name;
  table.bytes = blob.size;
  downloadUrl = URL.createObjectURL(blob);
  download.href = downloadUrl;
  const a = table.answers;
  const start = a.dated ? a.dated.start.replace(/[:.]/g, '')
    : a.jd !== '' ? `jd${a.jd}` : `${a.year}-${a.month}-${a.day}`;
  download.download = `suncoord-${start}.${format.extension}`;
  download.textContent = `Download ${format.label.split(' ')[0]} (${count(blob.size, 'byte', 'bytes')})`;
  download.classList.remove('disabled');
  download.removeAttribute('aria-disabled');
  download.tabIndex = 0;
  statusLine.textContent =
      `${count(table.lines, 'line', 'lines')}, ${count(table.bytes, 'byte', 'bytes')}, ` +
      `computed in ${duration(message.elapsed)}.`;
  tableElement.setAttribute('aria-label',
      `The table's text: ${count(table.lines, 'line', 'lines')}, ${format.label}` +
      (table.complete ? '' : ', its first lines'));
  if (table.warning) {
    $('span-warning').textContent = table.warning.replace(/\n$/, '');
    $('span-warning').hidden = false;
  }
  // The link of the table shown, for Copy link and Share.
  shownLink = new URL(`?${queryOf(table.answers, table.options)}`, location.href).href;
  $('copy-link').disabled = false;
  $('share-link').disabled = false;
  // The address bar holds the query of the table shown, once it is finished.
  // (A browser refuses an address of some megabytes: a table of answers that long keeps
  // the address it had.)
  try {
    history.replaceState(null, '', `?${queryOf(table.answers, table.options)}`);
  } catch {
    // The address stays.
  }
  document.body.dataset.elapsedMs = String(Math.round(message.elapsed));
  drawPlots($('plot-area'), message.points, {
    fileStem: download.download.replace(/\.[a-z]+$/, ''),
    lines: table.lines,
    timeScale: table.options.time,
    frame: frames.find((f) => f.name === table.options.frame) || { name: table.options.frame },
  });
  // From Compute to the table shown and ready to download.
  document.body.dataset.totalMs = String(Math.round(performance.now() - table.started));
  if (table.store === 'file') showStoredTables();
}

function route(message) {
  if (current === null || message.id !== current.id) {
    return;
  }
  const table = current;
  switch (message.type) {
    case 'invalid':
      current = null;
      setBusy(false);
      showErrors(message.errors);
      statusLine.textContent = 'The answers need correcting: see the messages beside them.';
      markAnswered();
      break;
    case 'start':
      table.total = message.total;
      table.warning = message.warning || '';
      table.streamed = message.streamed === true;
      table.store = message.store;
      // Where the table is kept: 'page', or for a streamed table 'file' or 'blob'.
      document.body.dataset.store = message.store;
      // A streamed table is longer than the text shown.
      if (table.streamed) table.complete = false;
      statusLine.textContent = `Computing ${count(message.total, 'line', 'lines')}…`;
      break;
    case 'chunk':
      keepChunk(table, message.bytes, message.written);
      // The first lines of a long table are shown as soon as there are enough, while the
      // worker computes the rest.
      if (!table.displayed && table.shownBytes >= SHOWN_BYTES_LIMIT - 4096) {
        const text = table.shown.join('');
        showText(text, table.options);
        table.displayed = true;
        showScrollHint();
        $('table-note').textContent = `The first ${count(text.split('\n').length - 1, 'line is', 'lines are')} ` +
            'shown here while the rest is computed; the download will hold the whole table.';
        $('table-note').hidden = false;
      }
      // falls through
    case 'progress':
      if (message.type === 'progress') table.bytes = message.written;
      table.lines = message.done;
      progress.value = message.total > 0 ? message.done / message.total : 1;
      // Not the live status: a screen reader hears the start, the end and errors only.
      $('progress-text').textContent = `${numberFormat.format(message.done)} of ` +
          `${count(message.total, 'line', 'lines')}`;
      break;
    case 'failed-table':
      current = null;
      setBusy(false);
      clearResult();
      statusLine.textContent = `The table could not be computed: ${message.message}.`;
      // A module that failed may be left broken: the next table gets a new worker.
      replaceWorker();
      markAnswered();
      break;
    case 'done':
      current = null;
      setBusy(false);
      table.lines = table.total;
      finish(table, message);
      markAnswered();
      break;
    default:
      break;
  }
}

// Copies `text`, and says so in the note beside the tools.
async function copyText(text, done) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Without the clipboard's API (a page not served securely), the text is selected in a
    // hidden field of its own and copied from there.
    const area = document.createElement('textarea');
    area.value = text;
    area.className = 'visually-hidden';
    area.setAttribute('aria-hidden', 'true');
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }
  $('copy-status').textContent = done;
  setTimeout(() => { $('copy-status').textContent = ''; }, 2000);
}

function copyTable() {
  return copyText(tableElement.textContent, 'Copied.');
}

// The installed app has no address bar: the link of the table shown is copied, or shared
// where the browser can share.
function copyLink() {
  if (shownLink !== null) copyText(shownLink, 'Link copied.');
}

async function shareLink() {
  if (shownLink === null) return;
  try {
    await navigator.share({ title: document.title, url: shownLink });
  } catch (error) {
    // The user closed the browser's sharing: nothing to say.
    if (error.name !== 'AbortError') $('copy-status').textContent = `Not shared: ${error.message}`;
  }
}

function describeFrame() {
  const chosen = frames.find((f) => f.name === $('frame').value);
  $('frame-help').textContent = chosen ? chosen.description : '';
}

function fillOptions(message) {
  frames = message.frames;
  const frame = $('frame');
  frame.replaceChildren(...frames.map((f) => new Option(`${f.name}`, f.name)));
  frame.addEventListener('change', describeFrame);
  describeFrame();
  // A format of the program that FORMATS does not describe is offered by its name.
  $('format').replaceChildren(
      ...message.formats.map((name) => new Option(FORMATS[name]?.label ?? name, name)));
  document.body.dataset.formats = message.formats.join(' ');
  document.body.dataset.timeScales = message.timeScales.join(' ');
  $('version').textContent = message.version;
}

// Fills the form from the page's query; true when it holds a whole table to compute at
// once. What the page cannot take is said beside its field, and computes nothing: a value
// of a list the program does not know is kept in the list, for the program's message; a
// velocity that is neither yes nor no waits for the box to be set; a name the page does not
// know stops the link from computing.
function fillFromQuery() {
  const query = new URLSearchParams(location.search);
  linkErrors = {};
  const dated = query.has('start') || query.has('stop') || query.has('zone');
  if (dated) return fillDatedFromQuery(query);
  if (query.has('jd')) {
    // The start Julian Day replaces the date.
    for (const name of ['year', 'month', 'day']) $(name).value = '';
  }
  for (const name of FIELD_NAMES) {
    if (query.has(name)) $(name).value = query.get(name);
  }
  for (const name of ['format', 'frame', 'time']) {
    if (!query.has(name)) continue;
    const select = $(name);
    const value = query.get(name);
    if (![...select.options].some((o) => o.value === value)) {
      const option = new Option(`${value} (not known)`, value);
      option.dataset.unknown = 'true';
      select.append(option);
    }
    select.value = value;
  }
  fillFlagsFromQuery(query);
  const unknown = [...new Set(query.keys())].filter((name) => !QUERY_NAMES.includes(name));
  const errors = { ...linkErrors };
  // A name given more than once: the page would have to choose; it refuses the link.
  const repeated = QUERY_NAMES.filter((name) => query.getAll(name).length > 1);
  for (const name of repeated) {
    const values = query.getAll(name);
    errors[name] = `the link gives ${name} ${values.length} times ` +
        `(${values.map((v) => `'${v}'`).join(', ')}): a link gives each name once; nothing ` +
        'was computed, and Compute computes the form as it is';
  }
  if (unknown.length > 0) {
    errors.form = `The link's ${unknown.map((n) => `'${n}'`).join(', ')} ` +
        `${unknown.length === 1 ? 'is not a name' : 'are not names'} the page knows ` +
        `(${QUERY_NAMES.join(', ')}); nothing was computed. Compute computes the form as it is.`;
  }
  describeFrame();
  showErrors(errors);
  const dates = query.has('jd') || ['year', 'month', 'day'].every((n) => query.has(n));
  return unknown.length === 0 && repeated.length === 0 && dates && query.has('lines') &&
         query.has('step');
}

// The boxes from a link: velocity and date_column, each yes (1, true, yes, on) or no (0,
// false, no, off); another value waits for the box to be set.
function fillFlagsFromQuery(query) {
  const what = { velocity: 'adds the rates', date_column: 'adds the date column' };
  for (const name of FLAG_NAMES) {
    if (!query.has(name)) continue;
    const value = query.get(name);
    if (Object.hasOwn(VELOCITY_VALUES, value)) {
      $(name).checked = VELOCITY_VALUES[value];
    } else {
      linkErrors[name] = `invalid ${name} '${value}' in the link: 1, true, yes or on ` +
                         `${what[name]}, 0, false, no or off leaves ${name === 'velocity' ? 'them' : 'it'} out`;
    }
  }
}

// The dated form from a link: start, stop or lines, step (with its unit), zone, and the
// options; true when it holds a whole table to compute at once.
function fillDatedFromQuery(query) {
  showMode('dated');
  const errors = {};
  const classic = ['year', 'month', 'day', 'jd'].filter((n) => query.has(n));
  if (classic.length > 0) {
    errors.form = `The link gives start with ${classic.map((n) => `'${n}'`).join(', ')}: a ` +
        'table starts at a date and time or at the five questions\' date, not both; nothing ' +
        'was computed. Compute computes the form as it is.';
  }
  if (query.has('zone')) {
    const zone = query.get('zone');
    if (zone === 'local' || zone === 'utc') $('zone').value = zone;
    else linkErrors.zone = `invalid zone '${zone}' in the link: local or utc is needed`;
  }
  for (const name of ['start', 'stop']) {
    if (!query.has(name)) continue;
    const value = query.get(name);
    $(name).value = value;
    if (wallClock($(name).value) === null || wallClock(value) === null) {
      linkErrors[name] = `invalid ${name} '${value}' in the link: a date and time ` +
                         'YYYY-MM-DDThh:mm[:ss] of the field is needed';
    }
  }
  if (query.has('stop') && query.has('lines')) {
    errors.form = 'The link gives both stop and lines: a table ends at one of them; ' +
        'nothing was computed. Compute computes the form as it is.';
  }
  $('end').value = query.has('lines') && !query.has('stop') ? 'lines' : 'stop';
  if (query.has('lines')) $('span-lines').value = query.get('lines');
  if (query.has('step')) {
    const step = query.get('step');
    const unit = STEP_UNITS.find((u) => step.length > u.length && step.endsWith(u));
    // A bare number is days, as the program reads it.
    $('span-step').value = unit === undefined ? step : step.slice(0, -unit.length);
    $('step-unit').value = unit === undefined ? 'd' : unit;
  }
  for (const name of ['format', 'frame']) {
    if (!query.has(name)) continue;
    const select = $(name);
    const value = query.get(name);
    if (![...select.options].some((o) => o.value === value)) {
      const option = new Option(`${value} (not known)`, value);
      option.dataset.unknown = 'true';
      select.append(option);
    }
    select.value = value;
  }
  // (Not kept for Compute: the time scale is no choice in this form.)
  if (query.has('time') && query.get('time') !== 'utc') {
    errors.time = `the link's time '${query.get('time')}' goes with the five questions: ` +
                  'the date-and-time form computes in UTC; nothing was computed';
  }
  fillFlagsFromQuery(query);
  Object.assign(errors, linkErrors);
  const unknown = [...new Set(query.keys())].filter((name) => !QUERY_NAMES.includes(name));
  const repeated = QUERY_NAMES.filter((name) => query.getAll(name).length > 1);
  for (const name of repeated) {
    const values = query.getAll(name);
    const field = { lines: 'span-lines', step: 'span-step' }[name] || name;
    errors[MESSAGE_FIELDS.includes(field) ? field : 'form'] =
        `the link gives ${name} ${values.length} times ` +
        `(${values.map((v) => `'${v}'`).join(', ')}): a link gives each name once; nothing ` +
        'was computed, and Compute computes the form as it is';
  }
  if (unknown.length > 0) {
    errors.form = `The link's ${unknown.map((n) => `'${n}'`).join(', ')} ` +
        `${unknown.length === 1 ? 'is not a name' : 'are not names'} the page knows ` +
        `(${QUERY_NAMES.join(', ')}); nothing was computed. Compute computes the form as it is.`;
  }
  describeFrame();
  showMode('dated');
  showErrors(errors);
  return Object.keys(errors).length === 0 && query.has('start') &&
         (query.has('stop') || query.has('lines'));
}

// A list or box set by the user: its message from the link goes, and a value of the link
// that the list does not know leaves the list.
function fixOnChange(name) {
  $(name).addEventListener('change', () => {
    delete linkErrors[name];
    showField(name, '');
    if (!FLAG_NAMES.includes(name)) {
      for (const option of [...$(name).options]) {
        if (option.dataset.unknown && !option.selected) option.remove();
      }
    }
  });
}

// A check of one answer when the field is left, with the program's message.
function checkOnLeave(name) {
  $(name).addEventListener('change', async () => {
    try {
      await ready;
    } catch {
      return;
    }
    const text = $(name).value.trim();
    if (name === 'jd' && text === '') {
      showField(name, '');
      return;
    }
    const id = `check-${nextId++}`;
    const listener = (event) => {
      if (event.data.type === 'checked' && event.data.id === id) {
        worker.removeEventListener('message', listener);
        showField(name, event.data.error);
      }
    };
    worker.addEventListener('message', listener);
    worker.postMessage({ type: 'check', id, name, text });
  });
}

function showField(name, message) {
  $(`${name}-error`).textContent = message;
  if (message !== '') $(name).setAttribute('aria-invalid', 'true');
  else $(name).removeAttribute('aria-invalid');
}

// The files of big tables kept in the origin's private file system, newest first: name,
// size and time of the last change; none where the browser has no such system.
async function storedTables() {
  if (!navigator.storage || !navigator.storage.getDirectory) return { directory: null, files: [] };
  const directory = await navigator.storage.getDirectory();
  const files = [];
  for await (const [name, handle] of directory.entries()) {
    if (!name.startsWith(STREAM_FILE_PREFIX) || handle.kind !== 'file') continue;
    try {
      const file = await handle.getFile();
      files.push({ name, size: file.size, modified: file.lastModified });
    } catch {
      // A file being written by a worker: not ours to count.
    }
  }
  files.sort((a, b) => b.modified - a.modified);
  return { directory, files };
}

// Shows "Clear stored tables" with the size they take, or hides it when there are none.
async function showStoredTables() {
  const button = $('clear-stored');
  try {
    const { files } = await storedTables();
    const bytes = files.reduce((sum, f) => sum + f.size, 0);
    button.hidden = files.length === 0;
    button.textContent = `Clear stored tables (${count(bytes, 'byte', 'bytes')})`;
  } catch {
    button.hidden = true;
  }
}

// The table files that a table being written does not hold are removed: with `keep`, all
// but the newest (a table finished earlier stays downloadable), else all. The page then
// says what is left.
async function pruneStoredTables(keep) {
  try {
    const { directory, files } = await storedTables();
    for (const f of files.slice(keep ? 1 : 0)) {
      await directory.removeEntry(f.name).catch(() => {});
    }
    if (!keep && shownFile !== null && files.some((f) => f.name === shownFile)) {
      // The download of the table shown was one of them.
      clearResult();
      statusLine.textContent = 'The stored tables were cleared.';
    }
  } catch {
    // No private file system: nothing is stored.
  }
  await showStoredTables();
}

// The service worker keeps the site for use offline. A page that a service worker served
// runs the release it kept; when a new release has been installed in its place (it takes
// over at once), the page offers to reload into it.
function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  const served = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (served) $('update').hidden = false;
  });
  $('reload').addEventListener('click', () => location.reload());
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((error) => {
    $('offline-note').textContent = `This page could not be kept for use offline: ${error.message}`;
  });
}

function main() {
  keepOffline();
  startWorker();
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    computeFromForm();
  });
  $('cancel').addEventListener('click', cancelByUser);
  // The download is a link that acts as a button: Space presses it too.
  download.addEventListener('keydown', (event) => {
    if (event.key === ' ') event.preventDefault();
  });
  download.addEventListener('keyup', (event) => {
    if (event.key === ' ' && download.hasAttribute('href')) download.click();
  });
  $('copy').addEventListener('click', copyTable);
  $('copy-link').addEventListener('click', copyLink);
  $('clear-stored').addEventListener('click', () => pruneStoredTables(false));
  // Only the latest big table is kept from earlier visits.
  pruneStoredTables(true);
  $('share-link').addEventListener('click', shareLink);
  $('share-link').hidden = typeof navigator.share !== 'function';
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && current !== null) cancelByUser();
  });
  FIELD_NAMES.forEach(checkOnLeave);
  OPTION_NAMES.forEach(fixOnChange);
  // The dated form: its mode, the end it has, Now, and the UTC instants beside the dates.
  const zoneName = localZoneName();
  $('zone').options[0].textContent = zoneName === '' ? 'local time' : `local time (${zoneName})`;
  for (const id of ['mode-dated', 'mode-classic']) {
    $(id).addEventListener('change', () => showMode(modeOfForm()));
  }
  $('end').addEventListener('change', () => showMode('dated'));
  $('now').addEventListener('click', setNow);
  for (const id of ['start', 'stop', 'zone']) {
    $(id).addEventListener('input', showInstants);
    $(id).addEventListener('change', () => {
      delete linkErrors[id];
      showField(id, '');
      showInstants();
    });
  }
  // On a phone the date-and-time form opens first; the five questions are one tap away.
  showMode(location.search === '' && window.matchMedia(NARROW).matches ? 'dated' : 'classic');
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(showScrollHint).observe(tableElement);
    // The bar's height, for the room that a focused field keeps above it (style.css).
    const bar = document.querySelector('.actions');
    new ResizeObserver(() => {
      document.documentElement.style.setProperty('--bar-height', `${Math.ceil(bar.offsetHeight)}px`);
    }).observe(bar);
  }
  ready.then((message) => {
    fillOptions(message);
    const whole = fillFromQuery();
    statusLine.textContent = 'Ready: answer the questions and press Compute.';
    document.body.dataset.ready = 'true';
    if (whole) computeFromForm();
  }, (error) => {
    statusLine.textContent = `The library could not be loaded: ${error.message}.`;
    document.body.dataset.ready = 'failed';
  });
}

main();
