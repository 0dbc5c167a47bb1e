// SPDX-License-Identifier: MIT
// The page: the form, the worker that computes the table, the text, the download and the
// plot. The worker (worker.js) does all the arithmetic; this script only moves bytes.
import { drawPlots } from './plot.js';

// The text shown in #table: the whole table up to this many bytes; a longer table shows
// its first lines up to this size, says so, and downloads whole.
export const SHOWN_BYTES_LIMIT = 4 * 1024 * 1024;
// Bytes of one chunk from the worker.
const CHUNK_BYTES = 1 << 20;

const ANSWER_NAMES = ['year', 'month', 'day', 'lines', 'step'];
const FIELD_NAMES = [...ANSWER_NAMES, 'jd'];
const OPTION_NAMES = ['format', 'frame', 'time', 'velocity'];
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

function markAnswered() {
  document.body.dataset.answered = String(++answered);
}

// A worker that announces itself ready; onmessage goes to `route`.
function startWorker() {
  worker = new Worker('worker.js');
  ready = new Promise((resolve, reject) => {
    worker.addEventListener('message', function first(event) {
      if (event.data.type === 'ready') {
        worker.removeEventListener('message', first);
        resolve(event.data);
      } else if (event.data.type === 'failed') {
        reject(new Error(event.data.message));
      }
    });
  });
  worker.addEventListener('message', (event) => route(event.data));
  worker.addEventListener('error', (event) => {
    statusLine.textContent = `The worker failed: ${event.message}`;
  });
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
  };
}

function showErrors(errors) {
  for (const name of FIELD_NAMES) {
    const message = errors[name] || '';
    $(`${name}-error`).textContent = message;
    if (message !== '') {
      $(name).setAttribute('aria-invalid', 'true');
    } else {
      $(name).removeAttribute('aria-invalid');
    }
  }
  $('form-error').textContent = errors.form || '';
  const first = FIELD_NAMES.find((name) => errors[name]);
  if (first) {
    $(first).focus();
  }
}

function setBusy(busy) {
  $('cancel').disabled = !busy;
  progress.hidden = !busy;
  if (!busy) {
    progress.value = 0;
  }
}

function clearResult() {
  tableElement.textContent = '';
  tableElement.removeAttribute('data-complete');
  $('table-note').hidden = true;
  $('copy').disabled = true;
  if (downloadUrl !== null) {
    URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
  }
  download.removeAttribute('href');
  download.classList.add('disabled');
  download.setAttribute('aria-disabled', 'true');
  download.tabIndex = -1;
  $('plot-area').replaceChildren();
}

// The page's query: the answers and the options of this table.
function queryOf(answers, options) {
  const query = new URLSearchParams();
  if (answers.jd !== '') {
    query.set('jd', answers.jd);
  } else {
    for (const name of ['year', 'month', 'day']) query.set(name, answers[name]);
  }
  query.set('lines', answers.lines);
  query.set('step', answers.step);
  if (options.format !== 'table') query.set('format', options.format);
  if (options.frame !== 'classic') query.set('frame', options.frame);
  if (options.velocity) query.set('velocity', '1');
  if (options.time !== 'tt') query.set('time', options.time);
  return query;
}

async function computeFromForm() {
  const answers = answersOfForm();
  const options = optionsOfForm();
  if (current !== null) {
    cancel('Cancelled: a new table was asked for.');
  }
  await ready;
  showErrors({});
  clearResult();
  current = {
    id: nextId++, answers, options, parts: [], bytes: 0, shown: [], shownBytes: 0,
    complete: true, lines: 0, started: performance.now(),
  };
  statusLine.textContent = 'Computing…';
  setBusy(true);
  worker.postMessage({ type: 'compute', id: current.id, answers, options,
                       chunkBytes: CHUNK_BYTES });
  history.replaceState(null, '', `?${queryOf(answers, options)}`);
}

// Ends the table being computed: the worker is stopped and a new one started.
function cancel(message) {
  if (current === null) {
    return;
  }
  worker.terminate();
  current = null;
  setBusy(false);
  clearResult();
  statusLine.textContent = message;
  startWorker();
}

function keepChunk(table, bytes) {
  table.parts.push(bytes);
  table.bytes += bytes.length;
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

function finish(table, message) {
  const format = FORMATS[table.options.format];
  const text = table.shown.join('');
  tableElement.textContent = text;
  tableElement.dataset.complete = table.complete ? 'true' : 'false';
  const note = $('table-note');
  if (!table.complete) {
    const shownLines = text.split('\n').length - 1;
    note.textContent = `The table is ${numberFormat.format(table.bytes)} bytes: the first ` +
        `${numberFormat.format(shownLines)} lines are shown here; Copy copies them, and the ` +
        'download holds the whole table.';
    note.hidden = false;
  }
  $('copy').disabled = text === '';
  const blob = new Blob(table.parts, { type: format.type });
  downloadUrl = URL.createObjectURL(blob);
  download.href = downloadUrl;
  const a = table.answers;
  const start = a.jd !== '' ? `jd${a.jd}` : `${a.year}-${a.month}-${a.day}`;
  download.download = `suncoord-${start}.${format.extension}`;
  download.textContent = `Download ${format.label.split(' ')[0]} (${numberFormat.format(blob.size)} bytes)`;
  download.classList.remove('disabled');
  download.removeAttribute('aria-disabled');
  download.tabIndex = 0;
  const seconds = (message.elapsed / 1000).toFixed(2);
  statusLine.textContent =
      `${numberFormat.format(table.lines)} lines, ${numberFormat.format(table.bytes)} bytes, ` +
      `computed in ${seconds} s.`;
  document.body.dataset.elapsedMs = String(Math.round(message.elapsed));
  drawPlots($('plot-area'), message.points, {
    timeScale: table.options.time,
    frame: frames.find((f) => f.name === table.options.frame) || { name: table.options.frame },
  });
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
      break;
    case 'chunk':
      keepChunk(table, message.bytes);
      table.lines = message.done;
      progress.value = message.total > 0 ? message.done / message.total : 1;
      statusLine.textContent = `Computing… ${numberFormat.format(message.done)} of ` +
          `${numberFormat.format(message.total)} lines`;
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

async function copyTable() {
  const text = tableElement.textContent;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const range = document.createRange();
    range.selectNodeContents(tableElement);
    const selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    document.execCommand('copy');
    selection.removeAllRanges();
  }
  $('copy-status').textContent = 'Copied.';
  setTimeout(() => { $('copy-status').textContent = ''; }, 2000);
}

function fillOptions(message) {
  frames = message.frames;
  const frame = $('frame');
  frame.replaceChildren(...frames.map((f) => new Option(`${f.name}`, f.name)));
  const describe = () => {
    const chosen = frames.find((f) => f.name === frame.value);
    $('frame-help').textContent = chosen ? chosen.description : '';
  };
  frame.addEventListener('change', describe);
  describe();
  // A format of the program that FORMATS does not describe is offered by its name.
  $('format').replaceChildren(
      ...message.formats.map((name) => new Option(FORMATS[name]?.label ?? name, name)));
  document.body.dataset.formats = message.formats.join(' ');
  document.body.dataset.timeScales = message.timeScales.join(' ');
  $('version').textContent = message.version;
}

// Fills the form from the page's query; true when it holds a whole table.
function fillFromQuery() {
  const query = new URLSearchParams(location.search);
  for (const name of FIELD_NAMES) {
    if (query.has(name)) $(name).value = query.get(name);
  }
  for (const name of ['format', 'frame', 'time']) {
    if (query.has(name)) {
      const select = $(name);
      const value = query.get(name);
      if ([...select.options].some((o) => o.value === value)) {
        select.value = value;
      } else {
        $('form-error').textContent = `The link's ${name} '${value}' is not known.`;
      }
    }
  }
  if (query.has('velocity')) {
    $('velocity').checked = ['1', 'true', 'yes', 'on'].includes(query.get('velocity'));
  }
  const dates = query.has('jd') || ['year', 'month', 'day'].every((n) => query.has(n));
  return dates && query.has('lines') && query.has('step');
}

// A check of one answer when the field is left, with the program's message.
function checkOnLeave(name) {
  $(name).addEventListener('change', async () => {
    await ready;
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

// For scripts (and the page's tests): the bytes of a table from the same worker code,
// computed apart from the form, one table after the other in a worker of their own.
// Resolves with { text, elapsed } or rejects with the program's messages.
let helper = null;
const helperRequests = new Map();

function startHelper() {
  helper = new Worker('worker.js');
  helper.onmessage = (event) => {
    const m = event.data;
    const request = helperRequests.get(m.id);
    if (request === undefined) return;
    if (m.type === 'chunk') {
      request.parts.push(m.bytes);
    } else if (m.type === 'invalid') {
      helperRequests.delete(m.id);
      request.reject(new Error(JSON.stringify(m.errors)));
    } else if (m.type === 'done') {
      helperRequests.delete(m.id);
      new Blob(request.parts).text().then((text) => request.resolve({ text, elapsed: m.elapsed }));
    }
  };
}

function computeText(answers, options) {
  if (helper === null) startHelper();
  const id = nextId++;
  return new Promise((resolve, reject) => {
    helperRequests.set(id, { parts: [], resolve, reject });
    helper.postMessage({ type: 'compute', id, plot: false,
                         answers: { year: '', month: '', day: '', jd: '', ...answers },
                         options: { format: 'table', frame: 'classic', time: 'tt',
                                    velocity: false, ...options } });
  });
}

function main() {
  startWorker();
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    computeFromForm();
  });
  $('cancel').addEventListener('click', () => cancel('Cancelled.'));
  $('copy').addEventListener('click', copyTable);
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && current !== null) cancel('Cancelled.');
  });
  FIELD_NAMES.forEach(checkOnLeave);
  window.suncoordPage = { computeText, SHOWN_BYTES_LIMIT };
  ready.then((message) => {
    fillOptions(message);
    const whole = fillFromQuery();
    statusLine.textContent = 'Ready: answer the questions and press Compute.';
    document.body.dataset.ready = 'true';
    if (whole) computeFromForm();
  }, (error) => {
    statusLine.textContent = `The library could not be loaded: ${error.message}`;
  });
}

main();
