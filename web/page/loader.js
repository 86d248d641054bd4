// The loading screen: the title and a bar from the first paint to the game's first frame. The
// page downloads the game's three files itself, all at once, and counts the bytes that arrive
// against the sizes written at build time (compressed transfers and streaming compilation tell
// no useful totals). A file that fails says which and why, on the loading screen.
'use strict';
window.pdLoader = (function () {
  const screen = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const received = {};
  let sizes = {};

  function progress(file, bytes) {
    received[file] = bytes;
    let done = 0, total = 0;
    for (const name in sizes) {
      total += sizes[name];
      done += Math.min(received[name] || 0, sizes[name]);
    }
    if (total > 0) fill.style.width = (100 * done / total).toFixed(1) + '%';
  }

  class LoadError extends Error {}

  function fail(error) {
    if (screen.classList.contains('failed')) return;
    screen.classList.add('failed');
    const why = error instanceof LoadError ? error.message : 'the game could not start (' + error + ')';
    document.getElementById('loading-text').textContent =
        why + '. Check the connection and reload the page.';
  }

  async function download(url, file) {
    let response;
    try {
      response = await fetch(url(file));
    } catch (error) {
      throw new LoadError('Parcel Dash could not download ' + file + ': no connection');
    }
    if (!response.ok)
      throw new LoadError('Parcel Dash could not download ' + file + ': the server answered ' +
                          response.status);
    return response;
  }

  // The body's bytes, counted as they come.
  async function readCounted(file, response) {
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    try {
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        length += value.length;
        progress(file, length);
      }
    } catch (error) {
      throw new LoadError('Parcel Dash could not download ' + file + ': the connection broke off');
    }
    const whole = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.length;
    }
    return whole.buffer;
  }

  // Compiled while it downloads where the browser can; a copy of the stream is counted.
  async function compile(response) {
    if (WebAssembly.compileStreaming) {
      const counted = readCounted('index.wasm', response.clone());
      const module = await WebAssembly.compileStreaming(response).catch(async () => {
        // A server that sends another type than application/wasm: compile the counted copy.
        return WebAssembly.compile(await counted);
      });
      await counted;
      return module;
    }
    return WebAssembly.compile(await readCounted('index.wasm', response));
  }

  // The compiled game, marked for scripts/bench-web.sh when it is ready.
  async function compileWasm(url) {
    const module = await compile(await download(url, 'index.wasm'));
    performance.mark('pd-wasm-compiled');
    return module;
  }

  // Starts the downloads and runs the game once they are in. `build` is what the build wrote
  // into the page (window.pdBuild); without it the files are fetched without a version.
  function start(module, build) {
    sizes = build ? build.sizes : {};
    const url = (file) => (build ? file + '?v=' + build.version : file);
    const wasm = compileWasm(url);
    module.instantiateWasm = (imports, receive) => {
      wasm.then((compiled) => WebAssembly.instantiate(compiled, imports)
                                  .then((instance) => receive(instance, compiled)))
          .catch(fail);
      return {};
    };
    const data = download(url, 'index.data').then((response) => readCounted('index.data', response));
    const code = download(url, 'index.js').then((response) => readCounted('index.js', response));
    wasm.catch(fail);
    Promise.all([code, data]).then(([script, content]) => {
      module.getPreloadedPackage = () => content;
      const tag = document.createElement('script');
      tag.textContent = new TextDecoder().decode(script);
      document.body.appendChild(tag);
    }, fail);
  }

  // The game drew its first frame, or ended before one: the loading screen goes.
  function done() {
    screen.hidden = true;
  }

  return {start, done, fail};
})();
