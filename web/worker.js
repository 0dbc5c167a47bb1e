// SPDX-License-Identifier: MIT
// The page's worker: the WebAssembly module of the library and the program's writer
// (suncoord.js, suncoord.wasm). It checks the answers, writes the table in chunks and
// samples it for the plot. A table is written in parts of PART_MS milliseconds, and the
// worker answers its messages between them: a cancel ends the table there, and the
// module stays loaded for the next one.
'use strict';

// What failed to load, for the page (which says it).
function failed(what, error) {
  const detail = String(error && error.message ? error.message : error).replace(/\.$/, '');
  postMessage({ type: 'failed', message: `${what} (${detail})` });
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

let loaderLoaded = false;
try {
  importScripts('suncoord.js');
  loaderLoaded = true;
} catch {
  whyNotLoaded('suncoord.js').then((why) => {
    failed('the module\'s loader suncoord.js could not be loaded', why);
  });
}

// The module's bytes, fetched and compiled here so that a failure says what it was: the
// server's status, or bytes that are not a module this browser can run. The loader's own
// messages name its build options instead.
async function instantiateModule(imports) {
  let response;
  try {
    response = await fetch('suncoord.wasm', { credentials: 'same-origin' });
  } catch {
    throw new Error('no answer from the server');
  }
  if (!response.ok) {
    throw new Error(`HTTP ${response.status}${response.statusText ? ` ${response.statusText}` : ''}`);
  }
  const bytes = await response.arrayBuffer();
  try {
    return await WebAssembly.instantiate(bytes, imports);
  } catch (error) {
    throw new Error(`its ${bytes.byteLength.toLocaleString('en-US')} bytes are not a ` +
                    `WebAssembly module that this browser can run: ${error.message}`);
  }
}

const MODULE_FAILED = 'the WebAssembly module suncoord.wasm could not be loaded';
// The path of vector lanes the module's math takes: its own choice (SIMD128), or the one
// the worker's name gives, new Worker('worker.js', { name: 'simd=scalar' }) (for the
// tests of the same bytes on every path), handed to the module as SUNCOORD_SIMD before it
// starts. Helper workers get the same name.
const SIMD_CHOICE = (/^simd=(\w+)$/.exec(self.name || '') || [])[1];
const moduleOptions = {
  preRun: [(m) => {
    if (SIMD_CHOICE) m.ENV.SUNCOORD_SIMD = SIMD_CHOICE;
  }],
  instantiateWasm(imports, receive) {
    instantiateModule(imports).then((result) => receive(result.instance, result.module),
                                    (error) => failed(MODULE_FAILED, error));
    return {};
  },
};

// The answers in the order of the binding's numbers (sc_answer_error).
const ANSWERS = ['year', 'month', 'day', 'lines', 'step', 'jd'];
// The options in the order of the binding's numbers (sc_option_error).
const OPTIONS = ['format', 'frame', 'time'];
// The binding's numbers of its texts (sc_set_text): the answers', the options', then the
// dated form's (the numbers of the program's Field), and the date column's, a flag that
// has a Field of its own for its message.
const DATED = ['start', 'stop', 'span-lines', 'span-step'];
const TEXTS = [...ANSWERS, ...OPTIONS, ...DATED, 'date_column'];
// Most points of the plot: lines evenly spread over the table, enough for more than ten
// in each pixel column of a wide plot, so that its envelope is the table's outline.
const PLOT_SAMPLES = 24000;
// Milliseconds of a part of a table: a cancel waits at most about this long.
const PART_MS = 40;
// The files of streamed tables in the origin's private file system: table-ID.txt.
const STREAM_FILE_PREFIX = 'table-';
// A table of more lines is split over several workers (navigator.hardwareConcurrency),
// each writing contiguous ranges of its lines, which this worker joins in order.
const SPLIT_LINES = 20000;
// Most lines of one range: the ranges written ahead of the one being joined are held
// here, at most about one range a worker (a range of CSV with velocity is some 5 MB).
const RANGE_LINES = 25000;
// Most helper workers: each holds a module of its own (some 10 MB of the page's memory),
// and the joining worker writes for them all.
const MOST_HELPERS = 6;
// Bytes of a helper's chunks: small, so that the chunks on their way take little memory.
const RANGE_CHUNK_BYTES = 1 << 18;

let module = null;
let pending = [];

// Gives the module the text of an answer or an option: its UTF-8 bytes, NUL characters
// included, in memory the module allocates for them and frees, never on its stack (an
// answer may be millions of characters long).
function setText(name, text) {
  const bytes = new TextEncoder().encode(text);
  const room = module._malloc(bytes.length + 1);
  if (room === 0) throw new Error(`no memory for the ${name} of ${bytes.length} bytes`);
  try {
    module.HEAPU8.set(bytes, room);
    module.ccall('sc_set_text', null, ['number', 'number', 'number'],
                 [TEXTS.indexOf(name), room, bytes.length]);
  } finally {
    module._free(room);
  }
}

function answerError(which, text) {
  setText(which, text);
  return module.ccall('sc_answer_error', 'string', ['number'], [ANSWERS.indexOf(which)]);
}

// The answers that the program refuses, each with its message naming the field.
function answerErrors(answers) {
  const used = answers.jd !== '' ? ['jd', 'lines', 'step']
                                 : ['year', 'month', 'day', 'lines', 'step'];
  const errors = {};
  for (const name of used) {
    const error = answerError(name, answers[name]);
    if (error !== '') {
      errors[name] = error;
    }
  }
  return errors;
}

// The options the program refuses (a link can carry any value), each with its message.
function optionErrors(options) {
  const errors = {};
  for (const name of ['format', 'frame', 'time']) {
    setText(name, options[name]);
    const error = module.ccall('sc_option_error', 'string', ['number'], [OPTIONS.indexOf(name)]);
    if (error !== '') errors[name] = error;
  }
  return errors;
}

// Prepares the table of the dated form (answers.dated: start, stop, lines and step as
// the program's --start, --stop, --lines and --step take them; the options' time is its
// --time): '' when it is valid, else { field: message } for the field it names.
function prepareDated(dated, options) {
  const texts = { start: dated.start, stop: dated.stop, 'span-lines': dated.lines,
                  'span-step': dated.step };
  for (const name of DATED) setText(name, texts[name]);
  for (const name of OPTIONS) setText(name, options[name]);
  const room = module._malloc(4);
  try {
    const error = module.ccall('sc_prepare_dated', 'string', ['number', 'number', 'number'],
                               [options.velocity ? 1 : 0, options.date_column ? 1 : 0, room]);
    const field = module.HEAP32[room / 4];
    return error === '' ? '' : { [TEXTS[field] || 'form']: error };
  } finally {
    module._free(room);
  }
}

// Prepares the table of the five questions (or the start Julian Day) and the options: ''
// when it is valid, else { field: message }, beside the date column's box when it is that
// option's fault, else for the form.
function prepareClassic(answers, options) {
  for (const name of ANSWERS) setText(name, answers[name]);
  for (const name of OPTIONS) setText(name, options[name]);
  const room = module._malloc(4);
  try {
    const error = module.ccall('sc_prepare', 'string', ['number', 'number', 'number'],
                               [options.velocity ? 1 : 0, options.date_column ? 1 : 0, room]);
    const field = module.HEAP32[room / 4];
    return error === '' ? '' : { [TEXTS[field] === 'date_column' ? 'date_column' : 'form']: error };
  } finally {
    module._free(room);
  }
}

// The compute asked for last: an earlier one still preparing its file gives way.
let latest = null;

async function compute(request) {
  const { id, answers, options } = request;
  if (answers.dated) {
    const errors = prepareDated(answers.dated, options);
    if (errors !== '') {
      postMessage({ type: 'invalid', id, errors });
      return;
    }
  } else {
    const errors = { ...optionErrors(options), ...answerErrors(answers) };
    if (Object.keys(errors).length > 0) {
      postMessage({ type: 'invalid', id, errors });
      return;
    }
    const error = prepareClassic(answers, options);
    if (error !== '') {
      postMessage({ type: 'invalid', id, errors: error });
      return;
    }
  }
  const total = module.ccall('sc_line_count', 'number', [], []);
  const warning = module.ccall('sc_span_warning', 'string', [], []);
  const streamed = request.streamLines !== undefined && total > request.streamLines;
  const sink = streamed ? await streamSink(id, request.shownBytes) : chunkSink(id);
  if (latest !== request) {
    sink.abandon();
    return;
  }
  postMessage({ type: 'start', id, total, warning, streamed, store: sink.store });
  const workers = splitWorkers(request.split, total);
  if (workers > 1) {
    splitTable(request, sink, total, workers);
    return;
  }
  module.onChunk = sink.chunk;
  module.ccall('sc_write_begin', null, ['number'], [request.chunkBytes || 1 << 20]);
  writing = { request, serial: ++serial, elapsed: 0, sink };
  writePart();
}

// The table being written (one at a time), and the way back to the event loop between
// its parts: a message on a channel of its own comes at once, where a timer would wait.
// It carries the table's serial number: one of a table that ended is dropped.
let writing = null;
let serial = 0;
const parts = new MessageChannel();
parts.port1.onmessage = (event) => {
  if (writing !== null && writing.serial === event.data) writePart();
};

function writePart() {
  const table = writing;
  const begun = performance.now();
  let state = 0;
  try {
    state = module.ccall('sc_write_part', 'number', ['number'], [PART_MS]);
  } catch (error) {
    writing = null;
    table.sink.abandon();
    postMessage({ type: 'failed-table', id: table.request.id,
                  message: error === table.sink.full ? table.sink.fullMessage() : String(error) });
    return;
  }
  table.elapsed += performance.now() - begun;
  if (state === 0) {
    parts.port2.postMessage(table.serial);
    return;
  }
  writing = null;
  finish(table.request, state === 1, table.elapsed, table.sink);
}

// A cancelled table ends before its next part; the page hears that it did.
function cancel(request) {
  if (splitting !== null && splitting.request.id === request.id) {
    endSplit();
    postMessage({ type: 'cancelled', id: request.id });
  }
  if (writing !== null && writing.request.id === request.id) {
    writing.sink.abandon();
    writing = null;
    postMessage({ type: 'cancelled', id: request.id });
  }
}

async function finish(request, written, elapsed, sink) {
  const { id } = request;
  if (request.type === 'range') {
    postMessage({ type: written ? 'range-done' : 'range-failed', id });
    return;
  }
  let points = new Float64Array(0);
  if (request.plot !== false) {
    const room = module._malloc(PLOT_SAMPLES * 4 * 8);
    const count = module.ccall('sc_points', 'number', ['number', 'number'], [PLOT_SAMPLES, room]);
    points = module.HEAPF64.slice(room / 8, room / 8 + 4 * count);
    module._free(room);
  }
  const file = await sink.finish();
  postMessage({ type: 'done', id, written, elapsed, points, file }, [points.buffer]);
}
// The chunks of a table go to the page, which keeps them. A chunk is a view of the
// module's memory, valid during the call: what is kept is copied.
function chunkSink(id) {
  return {
    store: 'page',
    chunk: (view, done, total) => {
      const bytes = view.slice();
      postMessage({ type: 'chunk', id, bytes, done, total }, [bytes.buffer]);
    },
    finish: async () => null,
    abandon: () => {},
  };
}

// A big table: its first shownBytes go to the page to be shown, and every chunk to a file
// of the origin's private file system (on disk), or where there is none to Blobs (which the
// browser keeps apart from the page's memory, on disk when they are large); the page gets
// the file at the end. The page's and the worker's memory stay the same whatever the size.
async function streamSink(id, shownBytes) {
  let sent = 0;
  let at = 0;
  const progress = (bytes, done, total) => {
    if (sent < shownBytes) {
      // Whole lines only, up to shownBytes.
      let end = bytes.length;
      if (sent + end > shownBytes) end = bytes.subarray(0, shownBytes - sent).lastIndexOf(10) + 1;
      const first = bytes.slice(0, end);
      sent = end < bytes.length ? shownBytes : sent + end;
      postMessage({ type: 'chunk', id, bytes: first, done, total, written: at }, [first.buffer]);
    } else {
      postMessage({ type: 'progress', id, done, total, written: at });
    }
  };
  const full = new Error('the browser\'s storage for this page is full');
  const fullMessage = () => `the browser gives this page no more room to keep the table: ` +
      `${at.toLocaleString('en-US')} bytes were kept; ask for fewer lines`;
  const access = await privateFile(id);
  if (access !== null) {
    return {
      store: 'file', full, fullMessage,
      chunk: (bytes, done, total) => {
        let wrote = 0;
        try {
          wrote = access.handle.write(bytes, { at });
        } catch (error) {
          throw error.name === 'QuotaExceededError' ? full : error;
        }
        if (wrote !== bytes.length) throw full;
        at += bytes.length;
        progress(bytes, done, total);
      },
      finish: async () => {
        access.handle.flush();
        access.handle.close();
        return access.entry.getFile();
      },
      abandon: () => {
        access.handle.close();
        access.directory.removeEntry(access.entry.name).catch(() => {});
      },
    };
  }
  let parts = [];
  return {
    store: 'blob', full, fullMessage,
    chunk: (bytes, done, total) => {
      // A Blob of the chunk (a copy): its bytes leave the worker's memory.
      parts.push(new Blob([bytes]));
      at += bytes.length;
      progress(bytes, done, total);
    },
    finish: async () => new Blob(parts),
    abandon: () => { parts = []; },
  };
}

// A new file of the origin's private file system open for writing, the files of earlier
// tables removed; null where the browser has no such file system.
async function privateFile(id) {
  if (!self.navigator || !navigator.storage || !navigator.storage.getDirectory ||
      typeof FileSystemFileHandle === 'undefined' ||
      !FileSystemFileHandle.prototype.createSyncAccessHandle) {
    return null;
  }
  try {
    const directory = await navigator.storage.getDirectory();
    for await (const name of directory.keys()) {
      if (name.startsWith(STREAM_FILE_PREFIX)) {
        // A file still open (another page's table being written) stays.
        await directory.removeEntry(name).catch(() => {});
      }
    }
    const entry = await directory.getFileHandle(`${STREAM_FILE_PREFIX}${id}-${Date.now()}.txt`,
                                                { create: true });
    const handle = await entry.createSyncAccessHandle();
    handle.truncate(0);
    return { directory, entry, handle };
  } catch {
    return null;
  }
}

// The workers of a table: its lines, the test's or the page's choice (split.workers,
// split.lines: the fewest lines split), else every core above SPLIT_LINES lines.
function splitWorkers(split, total) {
  const choice = split || {};
  const cores = Number(choice.workers) || (self.navigator && navigator.hardwareConcurrency) || 1;
  const least = choice.lines !== undefined ? Number(choice.lines) : SPLIT_LINES;
  if (total <= least || total < 2) return 1;
  return Math.max(1, Math.min(cores, MOST_HELPERS, total));
}

// The helper workers, started when a table is first split and kept for the next: each
// loads the module once. A helper is { worker, ready, range }.
const helpers = [];

function helper(k) {
  if (helpers[k] !== undefined) return helpers[k];
  const worker = new Worker('worker.js', self.name ? { name: self.name } : undefined);
  const entry = { worker, range: null };
  entry.ready = new Promise((resolve, reject) => {
    worker.addEventListener('message', function first(event) {
      if (event.data.type === 'ready') {
        worker.removeEventListener('message', first);
        resolve();
      } else if (event.data.type === 'failed') {
        reject(new Error(event.data.message));
      }
    });
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      // The next split starts a new helper in its place.
      if (helpers[k] === entry) helpers[k] = undefined;
      worker.terminate();
      reject(new Error(event.message || 'a helper worker could not be started'));
      splitFailed(`a helper worker failed: ${event.message || 'it could not be started'}`);
    });
  });
  entry.ready.catch(() => {});
  worker.addEventListener('message', (event) => fromHelper(entry, event.data));
  helpers[k] = entry;
  return entry;
}

// The split table being joined: its request, its sink, its ranges in order (each
// { first, end, chunks, done }), the next range to hand out and the range being joined.
let splitting = null;

function splitTable(request, sink, total, workers) {
  const count = Math.max(workers, Math.ceil(total / (Number(request.split?.rangeLines) || RANGE_LINES)));
  const size = Math.ceil(total / count);
  // The ranges handed out and not yet joined, by their numbers; range k is lines
  // k * size .. min(total, (k + 1) * size) - 1.
  const table = { request, sink, total, size, count: Math.ceil(total / size), ranges: new Map(),
                  next: 0, head: 0, serial: ++serial, begun: performance.now(), helpers: [] };
  splitting = table;
  for (let k = 0; k < workers; ++k) {
    const entry = helper(k);
    table.helpers.push(entry);
  }
  for (const entry of table.helpers) {
    entry.ready.then(() => { if (splitting === table) handOut(entry); },
                     (error) => splitFailed(String(error.message || error)));
  }
}

// The next range of the split table to a helper that is free.
function handOut(entry) {
  const table = splitting;
  // At most a range a helper and two more past the one being joined: the memory stays
  // bounded.
  if (table === null || entry.range !== null || table.next >= table.count ||
      table.next >= table.head + table.helpers.length + 2) return;
  const index = table.next++;
  const first = index * table.size;
  const range = { first, end: Math.min(table.total, first + table.size), chunks: [], done: false };
  table.ranges.set(index, range);
  entry.range = { id: `${table.serial}:${index}`, range };
  const { answers, options } = table.request;
  entry.worker.postMessage({ type: 'range', id: entry.range.id, answers, options,
                             first: range.first, end: range.end,
                             chunkBytes: RANGE_CHUNK_BYTES });
}

function fromHelper(entry, message) {
  const table = splitting;
  if (table === null || entry.range === null || message.id !== entry.range.id) return;
  const { range } = entry.range;
  try {
    if (message.type === 'chunk') {
      const chunk = { bytes: message.bytes, done: range.first + message.done, entry };
      if (table.ranges.get(table.head) === range) {
        joinChunk(table, chunk);
      } else {
        range.chunks.push(chunk);
      }
    } else if (message.type === 'range-done') {
      range.done = true;
      entry.range = null;
      join(table);
      if (splitting === table) table.helpers.forEach(handOut);
    } else if (message.type === 'invalid' || message.type === 'range-failed' ||
               message.type === 'failed-table') {
      splitFailed(message.message || 'a helper worker could not write its lines');
    }
  } catch (error) {
    splitFailed(error === table.sink.full ? table.sink.fullMessage() : String(error));
  }
}

// A chunk of a range to the table's sink (which copies what it keeps), and its buffer back
// to the helper that wrote it.
function joinChunk(table, chunk) {
  table.sink.chunk(chunk.bytes, chunk.done, table.total);
  const { buffer } = chunk.bytes;
  chunk.entry.worker.postMessage({ type: 'buffer', buffer }, [buffer]);
}

// Writes the ranges that are done, in order, and what the next range has written ahead;
// the table ends when the last range is joined.
function join(table) {
  while (table.head < table.count) {
    const range = table.ranges.get(table.head);
    if (range === undefined) return;
    for (const chunk of range.chunks) joinChunk(table, chunk);
    range.chunks = [];
    if (!range.done) return;
    table.ranges.delete(table.head);
    table.head += 1;
  }
  splitting = null;
  finish(table.request, true, performance.now() - table.begun, table.sink);
}

// Every helper of the split table stops its range; the table's file or Blobs go.
function endSplit() {
  const table = splitting;
  splitting = null;
  if (table === null) return;
  for (const entry of table.helpers) {
    if (entry.range !== null) entry.worker.postMessage({ type: 'cancel', id: entry.range.id });
    entry.range = null;
  }
  table.sink.abandon();
}

// For the page's tests: how many helpers there are and how many are writing lines,
// as each says after the messages sent to it before (a cancel among them).
function helperStates(id) {
  const answers = helpers.map((entry) => new Promise((resolve) => {
    const listener = (event) => {
      if (event.data.type === 'busy' && event.data.id === id) {
        entry.worker.removeEventListener('message', listener);
        resolve(event.data.busy);
      }
    };
    entry.worker.addEventListener('message', listener);
    entry.worker.postMessage({ type: 'busy', id });
  }));
  Promise.all(answers).then((busy) => {
    postMessage({ type: 'helpers', id, count: busy.length, busy: busy.filter((b) => b).length });
  });
}

function splitFailed(message) {
  const table = splitting;
  if (table === null) return;
  endSplit();
  postMessage({ type: 'failed-table', id: table.request.id, message });
}

// The buffers of a helper's chunks, given back by the worker that joined them: used again,
// so that neither worker leaves a trail of buffers for the collector (the page's memory
// stays flat).
const spareBuffers = [];
const MOST_SPARE_BUFFERS = 64;

// The chunks of a range go to the worker that split the table, in buffers it gives back.
function rangeSink(id) {
  return {
    chunk: (view, done) => {
      let buffer = spareBuffers.pop();
      if (buffer === undefined || buffer.byteLength < view.length) {
        buffer = new ArrayBuffer(Math.max(view.length, 2 * RANGE_CHUNK_BYTES));
      }
      const bytes = new Uint8Array(buffer, 0, view.length);
      bytes.set(view);
      postMessage({ type: 'chunk', id, bytes, done }, [buffer]);
    },
    finish: async () => null,
    abandon: () => {},
  };
}

// A range of lines for the worker that split the table: the request's texts set and
// checked as for a table, then lines first .. end - 1 written in parts, in chunks that
// go back to it, and 'range-done'.
function writeRange(request) {
  let error = '';
  if (request.answers.dated) {
    const errors = prepareDated(request.answers.dated, request.options);
    error = errors === '' ? '' : Object.values(errors)[0];
  } else {
    const errors = prepareClassic(request.answers, request.options);
    error = errors === '' ? '' : Object.values(errors)[0];
  }
  if (error !== '') {
    postMessage({ type: 'invalid', id: request.id, message: error });
    return;
  }
  const sink = rangeSink(request.id);
  module.onChunk = sink.chunk;
  module.ccall('sc_write_range_begin', null, ['number', 'number', 'number'],
               [request.chunkBytes || 1 << 20, request.first, request.end]);
  writing = { request, serial: ++serial, elapsed: 0, sink };
  writePart();
}

function handle(request) {
  if (request.type === 'check') {
    postMessage({ type: 'checked', id: request.id, name: request.name,
                  error: answerError(request.name, request.text) });
  } else if (request.type === 'compute' || request.type === 'range') {
    // A new table ends the one being written, if any.
    if (writing !== null) writing.sink.abandon();
    writing = null;
    if (splitting !== null) endSplit();
    if (request.type === 'range') {
      writeRange(request);
      return;
    }
    latest = request;
    compute(request).catch((error) => {
      postMessage({ type: 'failed-table', id: request.id, message: String(error) });
    });
  } else if (request.type === 'cancel') {
    cancel(request);
  } else if (request.type === 'helpers') {
    helperStates(request.id);
  } else if (request.type === 'buffer') {
    if (spareBuffers.length < MOST_SPARE_BUFFERS) spareBuffers.push(request.buffer);
  } else if (request.type === 'busy') {
    postMessage({ type: 'busy', id: request.id, busy: writing !== null });
  }
}

onmessage = (event) => {
  if (module === null) {
    pending.push(event.data);
  } else {
    handle(event.data);
  }
};

(loaderLoaded ? createSuncoordModule(moduleOptions) : new Promise(() => {})).then((loaded) => {
  module = loaded;
  const frames = [];
  const count = module.ccall('sc_frame_count', 'number', [], []);
  for (let k = 0; k < count; ++k) {
    frames.push({
      name: module.ccall('sc_frame_name', 'string', ['number'], [k]),
      description: module.ccall('sc_frame_description', 'string', ['number'], [k]),
    });
  }
  // The formats and the time scales of the program's tables, in their order.
  const names = (count, name) => Array.from(
      { length: module.ccall(count, 'number', [], []) },
      (_, k) => module.ccall(name, 'string', ['number'], [k]));
  const formats = names('sc_format_count', 'sc_format_name');
  const timeScales = names('sc_time_scale_count', 'sc_time_scale_name');
  postMessage({ type: 'ready', version: module.ccall('sc_version', 'string', [], []),
                simd: module.ccall('sc_simd_path', 'string', [], []),
                frames, formats, timeScales });
  const waiting = pending;
  pending = [];
  waiting.forEach(handle);
}, (error) => {
  failed(MODULE_FAILED, error);
});
