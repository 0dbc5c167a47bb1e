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

let loaderLoaded = false;
try {
  importScripts('suncoord.js');
  loaderLoaded = true;
} catch (error) {
  failed('the module\'s loader suncoord.js could not be loaded', error);
}

// The answers in the order of the binding's numbers (sc_answer_error).
const ANSWERS = ['year', 'month', 'day', 'lines', 'step', 'jd'];
// The options in the order of the binding's numbers (sc_option_error).
const OPTIONS = ['format', 'frame', 'time'];
// Most points of the plot.
const PLOT_SAMPLES = 1500;
// Milliseconds of a part of a table: a cancel waits at most about this long.
const PART_MS = 40;

let module = null;
let pending = [];

function answerError(which, text) {
  return module.ccall('sc_answer_error', 'string', ['number', 'string'],
                      [ANSWERS.indexOf(which), text]);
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
    const error = module.ccall('sc_option_error', 'string', ['number', 'string'],
                               [OPTIONS.indexOf(name), options[name]]);
    if (error !== '') errors[name] = error;
  }
  return errors;
}

function compute(request) {
  const { id, answers, options } = request;
  const errors = { ...optionErrors(options), ...answerErrors(answers) };
  if (Object.keys(errors).length > 0) {
    postMessage({ type: 'invalid', id, errors });
    return;
  }
  const error = module.ccall(
      'sc_prepare', 'string',
      ['string', 'string', 'string', 'string', 'string', 'string', 'string', 'string', 'number',
       'string'],
      [answers.year, answers.month, answers.day, answers.lines, answers.step, answers.jd,
       options.format, options.frame, options.velocity ? 1 : 0, options.time]);
  if (error !== '') {
    postMessage({ type: 'invalid', id, errors: { form: error } });
    return;
  }
  const total = module.ccall('sc_line_count', 'number', [], []);
  const warning = module.ccall('sc_span_warning', 'string', [], []);
  postMessage({ type: 'start', id, total, warning });
  module.onChunk = (bytes, done, all) => {
    postMessage({ type: 'chunk', id, bytes, done, total: all }, [bytes.buffer]);
  };
  module.ccall('sc_write_begin', null, ['number'], [request.chunkBytes || 1 << 20]);
  writing = { request, serial: ++serial, elapsed: 0 };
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
  const state = module.ccall('sc_write_part', 'number', ['number'], [PART_MS]);
  table.elapsed += performance.now() - begun;
  if (state === 0) {
    parts.port2.postMessage(table.serial);
    return;
  }
  writing = null;
  finish(table.request, state === 1, table.elapsed);
}

// A cancelled table ends before its next part; the page hears that it did.
function cancel(request) {
  if (writing !== null && writing.request.id === request.id) {
    writing = null;
    postMessage({ type: 'cancelled', id: request.id });
  }
}

function finish(request, written, elapsed) {
  const { id } = request;
  let points = new Float64Array(0);
  if (request.plot !== false) {
    const room = module._malloc(PLOT_SAMPLES * 4 * 8);
    const count = module.ccall('sc_points', 'number', ['number', 'number'], [PLOT_SAMPLES, room]);
    points = module.HEAPF64.slice(room / 8, room / 8 + 4 * count);
    module._free(room);
  }
  postMessage({ type: 'done', id, written, elapsed, points }, [points.buffer]);
}

function handle(request) {
  if (request.type === 'check') {
    postMessage({ type: 'checked', id: request.id, name: request.name,
                  error: answerError(request.name, request.text) });
  } else if (request.type === 'compute') {
    // A new table ends the one being written, if any.
    writing = null;
    compute(request);
  } else if (request.type === 'cancel') {
    cancel(request);
  }
}

onmessage = (event) => {
  if (module === null) {
    pending.push(event.data);
  } else {
    handle(event.data);
  }
};

(loaderLoaded ? createSuncoordModule() : new Promise(() => {})).then((loaded) => {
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
                frames, formats, timeScales });
  const waiting = pending;
  pending = [];
  waiting.forEach(handle);
}, (error) => {
  failed('the WebAssembly module suncoord.wasm could not be loaded', error);
});
