// The page around the game (roadline.js): the command line from the address, stored progress
// on IndexedDB, the full-screen button, the portrait hint, notices, and, for the browser
// checks, scenario scripts handed in by the address with their results sent back to the
// server that served the page.
//
// Address parameters: scene, level, traffic (as --scene, --level and --traffic), noads;
// script=PATH runs that scenario script (a file of this site) in the page, draw=checked drawing
// only the frames its picture commands check; report sends its output, exit status
// and screenshots to POST /report; then=PATH opens the page again (a reload) with that script
// once the first has ended and its stored progress is in IndexedDB.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const statusBox = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const progress = document.getElementById('progress');
  const report = params.has('report');
  const lines = [];
  const started = performance.now();
  let firstFrameMs = null;

  const DATA = '/data';
  const SHOTS = '/shots';
  const args = ['--data-dir', DATA];
  if (params.has('scene')) args.push('--scene', params.get('scene'));
  if (params.has('level')) args.push('--level', params.get('level'));
  if (params.has('noads')) args.push('--no-ads');
  if (params.has('traffic')) args.push('--traffic', params.get('traffic'));
  // A script's frames between its picture checks run undrawn (the same fixed steps).
  if (params.get('draw') === 'checked') args.push('--draw-checked');

  // A script of this site only: the address names a path, never another origin.
  function sitePath(value) {
    const url = new URL(value, location.href);
    return url.origin === location.origin ? url : null;
  }
  const script = params.has('script') ? sitePath(params.get('script')) : null;
  const then = params.has('then') ? sitePath(params.get('then')) : null;

  function out(text) {
    console.log(text);
    if (report) lines.push(text);
  }
  function err(text) {
    console.warn(text);
    if (report) lines.push(text);
  }

  // --- Stored progress: /data is IndexedDB's, read before the game starts. -----------------
  let storageOk = false;
  let syncing = false;
  let again = false;
  let waiting = [];
  let lostShown = false;

  function storageLost() {
    storageOk = false;
    if (lostShown) return;
    lostShown = true;
    document.getElementById('storage').classList.add('shown');
  }
  document.querySelector('#storage button').addEventListener('click', () => {
    document.getElementById('storage').classList.remove('shown');
  });

  function settle() {
    const done = waiting;
    waiting = [];
    done.forEach((resolve) => resolve());
  }
  // One copy to IndexedDB at a time; writes made meanwhile go in the next one.
  function flush() {
    if (!storageOk) return settle();
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        err('roadline: stored progress could not be copied to IndexedDB: ' + error);
        storageLost();
      }
      if (again && storageOk) {
        again = false;
        flush();
        return;
      }
      again = false;
      settle();
    });
  }
  function flushed() {
    return new Promise((resolve) => {
      if (!storageOk || (!syncing && !again)) resolve();
      else waiting.push(resolve);
    });
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);

  function mountStorage() {
    FS.mkdir(DATA);
    FS.mkdir(SHOTS);
    ENV.ROADLINE_SCREENSHOTS = SHOTS;
    let mounted = false;
    try {
      if (typeof indexedDB !== 'undefined') {
        FS.mount(IDBFS, {}, DATA);
        mounted = true;
      }
    } catch (e) {
      err('roadline: no IndexedDB: ' + e);
    }
    if (!mounted) {
      storageLost();
      return;
    }
    addRunDependency('roadline-storage');
    FS.syncfs(true, (error) => {
      if (error) {
        err('roadline: IndexedDB cannot be read: ' + error);
        storageLost();
      } else {
        storageOk = true;
      }
      removeRunDependency('roadline-storage');
    });
  }

  // A first line "#! ARGS" gives a script's command line; the page takes the choices of
  // scene, level, seed, step and language from it (the desktop's folders do not exist here).
  function scriptArguments(text) {
    const first = text.split('\n', 1)[0];
    if (!first.startsWith('#!')) return [];
    const words = first.slice(2).trim().match(/"[^"]*"|\S+/g) || [];
    const taken = [];
    for (let i = 0; i + 1 < words.length; i += 1) {
      if (['--scene', '--level', '--seed', '--dt', '--language'].includes(words[i])) {
        taken.push(words[i], words[i + 1].replace(/^"(.*)"$/, '$1'));
        i += 1;
      }
    }
    return taken;
  }

  function fetchScript() {
    if (!script) return;
    addRunDependency('roadline-script');
    const name = '/scripts/' + script.pathname.split('/').pop();
    fetch(script.href, { cache: 'no-store' })
      .then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.text();
      })
      .then((text) => {
        FS.mkdirTree('/scripts');
        FS.writeFile(name, text);
        Module.arguments.push(...scriptArguments(text), '--script', name);
      })
      .catch((e) => {
        err('roadline: cannot read script ' + script.href + ': ' + e);
        finish(2);
      })
      .finally(() => removeRunDependency('roadline-script'));
  }

  // --- Results for the browser checks. ------------------------------------------------------
  function screenshots() {
    const shots = {};
    for (const name of FS.readdir(SHOTS)) {
      if (!name.endsWith('.png')) continue;
      const bytes = FS.readFile(SHOTS + '/' + name);
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      shots[name] = btoa(binary);
    }
    return shots;
  }
  let finished = false;
  function finish(status) {
    if (finished) return;
    finished = true;
    flushed().then(() => {
      const result = {
        status: status,
        lines: lines,
        firstFrameMs: firstFrameMs,
        storage: storageOk,
        storageNotice: lostShown,
        viewport: [window.innerWidth, window.innerHeight, window.devicePixelRatio],
        screenshots: report ? screenshots() : {},
      };
      const sent = report
        ? fetch('/report', { method: 'POST', body: JSON.stringify(result) }).catch(() => {})
        : Promise.resolve();
      sent.then(() => {
        if (status === 0 && then) {
          const next = new URL(location.href);
          next.searchParams.set('script', then.pathname);
          next.searchParams.delete('then');
          location.replace(next.href);
        }
      });
    });
  }

  // --- What the game asks of the page (app/web/BrowserPage.cpp). -----------------------------
  const link = document.getElementById('link');
  document.querySelector('#link button').addEventListener('click', () => link.classList.remove('shown'));

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountStorage, fetchScript],
    print: out,
    printErr: err,
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.value = Number(m[1]);
        progress.max = Number(m[2]);
      }
      if (text) statusText.textContent = text.replace(/\(.*\)/, '').trim() || 'Loading…';
    },
    onAbort: (what) => {
      statusBox.style.display = '';
      statusText.textContent = 'The game stopped: ' + what;
      finish(3);
    },
    // What a player's helper asks the game between frames (app/web/Probe.h): lines that only
    // look, and what they printed.
    roadlineAsk: (lines) => {
      const text = allocateUTF8(String(lines));
      try {
        return UTF8ToString(Module._roadline_ask(text));
      } finally {
        _free(text);
      }
    },
    roadlineFlush: flush,
    roadlineStorageLost: storageLost,
    roadlineFirstFrame: () => {
      firstFrameMs = performance.now();
      statusBox.style.display = 'none';
      out('roadline: first frame drawn ' + firstFrameMs.toFixed(0) + ' ms after the page opened (' +
          (firstFrameMs - started).toFixed(0) + ' ms after page.js)');
      // Play under the browser checks: the time to the first frame is what they measure.
      if (report && !script) finish(0);
    },
    roadlineScriptFinished: (status) => {
      if (firstFrameMs === null) firstFrameMs = performance.now();
      statusBox.style.display = 'none';
      finish(status);
    },
    // The page's own texts (data-tr elements, data-tr-label buttons) in the language the game
    // shows, their English kept to be translated again.
    roadlineLanguageShown: (code, rightToLeft) => {
      document.documentElement.lang = code.replace('_', '-');
      document.documentElement.dir = rightToLeft ? 'rtl' : 'ltr';
      const translate = (english) => {
        const text = allocateUTF8(english);
        try {
          return UTF8ToString(Module._roadline_translate(text));
        } finally {
          _free(text);
        }
      };
      for (const e of document.querySelectorAll('[data-tr]')) {
        if (e.dataset.english === undefined) e.dataset.english = e.textContent;
        e.textContent = translate(e.dataset.english);
      }
      for (const e of document.querySelectorAll('[data-tr-label]')) {
        const label = translate(e.dataset.trLabel);
        e.title = label;
        e.setAttribute('aria-label', label);
      }
    },
    roadlineNoWebGl: (reason) => {
      statusText.textContent = 'This browser cannot draw the game (WebGL 2 is needed): ' + reason;
      progress.style.display = 'none';
    },
    // A new tab where the browser allows it (shortly after a tap); a link to tap otherwise.
    roadlineOpenTab: (address) => {
      const tab = window.open(address, '_blank');
      if (tab) {
        tab.opener = null;
        return 1;
      }
      const a = document.getElementById('link-address');
      a.href = address;
      a.textContent = address;
      link.classList.add('shown');
      return 2;
    },
  };

  // --- Full screen and the portrait hint. ---------------------------------------------------
  const full = document.getElementById('fullscreen');
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (request && (document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
    full.classList.add('shown');
    full.addEventListener('click', () => {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        return;
      }
      Promise.resolve(request.call(root, { navigationUI: 'hide' }))
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    });
  }
  document.querySelector('#portrait button').addEventListener('click', () => {
    document.getElementById('portrait').classList.add('dismissed');
  });
  // Keys and touches go to the game, not to the page's scrolling.
  canvas.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  window.addEventListener('focus', () => canvas.focus());
})();
