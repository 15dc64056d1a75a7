'use strict';
// The page's host: loads the program and the pack with a progress bar, fits the canvas to the
// screen, steps the game from animation frames, turns touches, the mouse, keys and the browser's
// Back into the game's input, plays sound with Web Audio and keeps the store in localStorage.
(function () {
  const DESIGN_W = 640, DESIGN_H = 1096;
  const STORE_PREFIX = 'minichores/';
  const canvas = document.getElementById('game');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const problem = document.getElementById('problem');
  let game = null;  // the program's exports once it runs

  function showProblem(text) {
    loading.style.display = 'none';
    problem.textContent = text;
    problem.style.display = 'block';
  }

  // --- The store: typed text per key ("i:42", "f:0.5", "b:1"), one localStorage item each.
  const store = {
    usable() {
      try {
        localStorage.setItem(STORE_PREFIX + '.probe', '1');
        localStorage.removeItem(STORE_PREFIX + '.probe');
        return true;
      } catch (e) { return false; }
    },
    getText(key) {
      try { return localStorage.getItem(STORE_PREFIX + key); } catch (e) { return null; }
    },
    setText(key, value) {
      try { localStorage.setItem(STORE_PREFIX + key, value); return true; } catch (e) { return false; }
    },
    // Every key of the game's, for the export file.
    entries() {
      const out = {};
      for (let i = 0; i < localStorage.length; ++i) {
        const k = localStorage.key(i);
        if (k && k.startsWith(STORE_PREFIX) && !k.startsWith(STORE_PREFIX + '.')) {
          out[k.slice(STORE_PREFIX.length)] = localStorage.getItem(k);
        }
      }
      return out;
    },
  };
  // A stored value that the game could have written: a printable key and a well-formed value.
  function validEntry(key, value) {
    return typeof key === 'string' && /^[\x20-\x7e]{1,200}$/.test(key) && typeof value === 'string' &&
      /^(i:-?\d{1,10}|f:-?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?|f:-?inf|f:nan|b:[01])$/.test(value);
  }

  // --- Sound: the pack's MP3s decoded by the browser, effects and one looping music track.
  const audio = {
    ctx: null, buffers: new Map(), effects: new Map(), nextId: 0, generation: 0, musicToken: 0,
    music: null, effectsVolume: 1, musicVolume: 1, played: 0, decoded: 0,
    context() {
      if (this.ctx) return this.ctx;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      this.ctx = new Context();
      this.effectsGain = this.ctx.createGain();
      this.musicGain = this.ctx.createGain();
      this.effectsGain.connect(this.ctx.destination);
      this.musicGain.connect(this.ctx.destination);
      this.applyVolumes();
      return this.ctx;
    },
    applyVolumes() {
      if (!this.ctx) return;
      const clamp = (v) => Math.min(1, Math.max(0, v));
      this.effectsGain.gain.value = clamp(this.effectsVolume);
      this.musicGain.gain.value = clamp(this.musicVolume);
    },
    // The pack's sound files by name (the build lists them), so a missing one is never fetched.
    listed: null,
    load(file) {
      const ctx = this.context();
      if (!ctx) return Promise.resolve(null);
      if (!this.listed) {
        this.listed = fetch('assets/sounds.json').then((r) => (r.ok ? r.json() : []))
          .then((names) => new Set(names)).catch(() => new Set());
      }
      if (!this.buffers.has(file)) {
        this.buffers.set(file, this.listed
          .then((names) => (names.has(file) ? fetch('assets/' + encodeURIComponent(file)) : null))
          .then((r) => (r && r.ok ? r.arrayBuffer() : null))
          .then((bytes) => (bytes ? new Promise((ok, bad) => ctx.decodeAudioData(bytes, ok, bad)) : null))
          .then((buffer) => { if (buffer) this.decoded++; return buffer; })
          .catch(() => null));  // a missing or broken file is silence
      }
      return this.buffers.get(file);
    },
    playEffect(file, loop, pitch, pan, gain) {
      const id = ++this.nextId, generation = this.generation;
      this.played++;
      this.load(file).then((buffer) => {
        if (!buffer || generation !== this.generation) return;
        const ctx = this.ctx, source = ctx.createBufferSource(), level = ctx.createGain();
        source.buffer = buffer;
        source.loop = loop;
        source.playbackRate.value = pitch > 0 ? pitch : 1;
        level.gain.value = Math.max(0, gain);
        let out = level;
        if (pan && ctx.createStereoPanner) {
          const panner = ctx.createStereoPanner();
          panner.pan.value = Math.min(1, Math.max(-1, pan));
          level.connect(panner);
          out = panner;
        }
        source.connect(level);
        out.connect(this.effectsGain);
        source.onended = () => this.effects.delete(id);
        this.effects.set(id, source);
        source.start();
      });
      return id;
    },
    stopAllEffects() {
      this.generation++;
      for (const s of this.effects.values()) { try { s.stop(); } catch (e) { /* already ended */ } }
      this.effects.clear();
    },
    setEffectsVolume(v) { this.effectsVolume = v; this.applyVolumes(); },
    playMusic(file, loop) {
      this.stopMusic();
      const token = this.musicToken;
      this.load(file).then((buffer) => {
        if (!buffer || token !== this.musicToken) return;
        const source = this.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = loop;
        source.connect(this.musicGain);
        source.start();
        this.music = source;
      });
    },
    stopMusic() {
      this.musicToken++;
      if (this.music) { try { this.music.stop(); } catch (e) { /* already ended */ } }
      this.music = null;
    },
    setMusicVolume(v) { this.musicVolume = v; this.applyVolumes(); },
    // Phones start an audio context suspended until a touch, and leave it suspended after a call.
    resume() {
      const ctx = this.context();
      if (ctx && ctx.state !== 'running') ctx.resume().catch(() => {});
    },
    suspend() { if (this.ctx && this.ctx.state === 'running') this.ctx.suspend().catch(() => {}); },
  };

  const minichores = globalThis.minichores = {
    store, audio,
    get shell() { return globalThis.minichoresShell; },
    ended() { running = false; showProblem('Goodbye! Reload the page to play again.'); },
    firstFrameMs: null,
    frameWorkMs: [],
  };

  // --- The screen: the design area letterboxed into the window, at the screen's pixel density.
  function fit() {
    const vw = window.innerWidth, vh = window.innerHeight;
    const scale = Math.min(vw / DESIGN_W, vh / DESIGN_H);
    const w = Math.floor(DESIGN_W * scale), h = Math.floor(DESIGN_H * scale);
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.style.left = Math.floor((vw - w) / 2) + 'px';
    canvas.style.top = Math.floor((vh - h) / 2) + 'px';
    const dpr = Math.min(window.devicePixelRatio || 1, 3);
    canvas.width = Math.max(1, Math.round(w * dpr));
    canvas.height = Math.max(1, Math.round(h * dpr));
    if (game) game._web_resize(canvas.width, canvas.height);
  }

  // --- Input. The first finger on the screen is the game's touch; the mouse is touch 0 too.
  function canvasPoint(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [(clientX - r.left) * (canvas.width / r.width), (clientY - r.top) * (canvas.height / r.height)];
  }
  function touchInput(phase, clientX, clientY) {
    if (!game) return;
    audio.resume();
    const [x, y] = canvasPoint(clientX, clientY);
    game._web_touch(phase, 0, x, y);
  }
  function backInput() { if (game) game._web_back(); }

  let finger = null;  // identifier of the touch the game follows
  function onTouch(event) {
    event.preventDefault();
    for (const t of event.changedTouches) {
      if (event.type === 'touchstart') {
        if (finger !== null) continue;
        finger = t.identifier;
        touchInput(0, t.clientX, t.clientY);
      } else if (t.identifier === finger) {
        if (event.type === 'touchmove') {
          touchInput(1, t.clientX, t.clientY);
        } else {
          touchInput(2, t.clientX, t.clientY);
          finger = null;
        }
      }
    }
  }
  let mouseDown = false;
  function onMouse(event) {
    if (event.button !== 0 && event.type !== 'mousemove') return;
    if (event.type === 'mousedown') { mouseDown = true; touchInput(0, event.clientX, event.clientY); }
    else if (event.type === 'mousemove' && mouseDown) touchInput(1, event.clientX, event.clientY);
    else if (event.type === 'mouseup' && mouseDown) { mouseDown = false; touchInput(2, event.clientX, event.clientY); }
  }
  function onKey(event) {
    if (event.key !== 'Escape' && event.key !== 'Backspace') return;
    event.preventDefault();
    if (event.type === 'keyup') backInput();
  }
  // The phone's Back button: the page keeps one history entry of its own, and going back from it
  // is the game's Back key (the entry is put back at once).
  function onPopState() {
    history.pushState({ minichores: true }, '');
    backInput();
  }

  // --- Lifecycle: a hidden page is the app in the background (music stops), shown again the
  // foreground; the audio context follows.
  function onVisibility() {
    if (!game) return;
    if (document.hidden) { game._web_background(); audio.suspend(); }
    else { game._web_foreground(); audio.resume(); }
  }

  // --- The loop: the program steps fixed 1/60 s frames for the real time between animation
  // frames, so a 30 Hz or 120 Hz screen plays at the game's speed.
  let running = false;
  function tick(now) {
    if (!running) return;
    if (!game._web_frame(now)) { running = false; return; }
    const work = game._web_work_ms();
    if (minichores.firstFrameMs === null) {
      minichores.firstFrameMs = performance.now();
      loading.style.display = 'none';
    }
    minichores.frameWorkMs.push(work);
    if (minichores.frameWorkMs.length > 600) minichores.frameWorkMs.shift();
    requestAnimationFrame(tick);
  }

  function start() {
    fit();
    // The grown-ups' gate stands before every address the game opens; a test page may turn it off.
    const gate = new URLSearchParams(location.search).has('no-gate') ? 0 : 1;
    const status = Module._web_start(canvas.width, canvas.height, gate);
    if (status === 1) return showProblem('This browser cannot draw the game (WebGL is switched off or missing).');
    if (status === 3) return showProblem('The game could not start. Reload the page to try again.');
    game = Module;
    window.addEventListener('resize', fit);
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
      canvas.addEventListener(type, onTouch, { passive: false });
    }
    canvas.addEventListener('mousedown', onMouse);
    window.addEventListener('mousemove', onMouse);
    window.addEventListener('mouseup', onMouse);
    window.addEventListener('keydown', onKey);
    window.addEventListener('keyup', onKey);
    history.pushState({ minichores: true }, '');
    window.addEventListener('popstate', onPopState);
    document.addEventListener('visibilitychange', onVisibility);
    running = true;
    requestAnimationFrame(tick);
  }

  // --- Grown-ups: keep the progress (persistent storage, the home screen, a file of it).
  function exportProgress() {
    const blob = new Blob([JSON.stringify({ minichores: 1, entries: store.entries() }, null, 1)],
      { type: 'application/json' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'minichores-progress.json';
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  // The session so far as a script for the headless host (minichores-sim), which replays it frame
  // for frame: a problem met on a phone becomes a file anyone can replay.
  function exportSession() {
    if (!game) return;
    const blob = new Blob([game.UTF8ToString(game._web_recording())], { type: 'text/plain' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'minichores-session.sim';
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  function importProgress(file) {
    file.text().then((text) => {
      const data = JSON.parse(text);
      if (!data || data.minichores !== 1 || typeof data.entries !== 'object') throw new Error('not a progress file');
      const entries = Object.entries(data.entries);
      if (!entries.every(([k, v]) => validEntry(k, v))) throw new Error('the file holds values the game never writes');
      for (const [k, v] of entries) store.setText(k, v);
      location.reload();
    }).catch((e) => alert('This file could not be loaded: ' + e.message));
  }
  function setUpGrownUps() {
    const help = document.getElementById('help');
    document.getElementById('grownups').onclick = () => { help.style.display = 'block'; };
    document.getElementById('close-help').onclick = () => { help.style.display = 'none'; };
    document.getElementById('export').onclick = exportProgress;
    document.getElementById('session').onclick = exportSession;
    document.getElementById('import').onchange = (e) => { if (e.target.files[0]) importProgress(e.target.files[0]); };
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(() => {});
    }
  }

  // --- Loading: the browser must have WebAssembly and WebGL before anything is fetched.
  function webglWorks() {
    try { return !!document.createElement('canvas').getContext('webgl'); } catch (e) { return false; }
  }
  if (typeof WebAssembly !== 'object') {
    showProblem('This browser cannot run the game (WebAssembly is missing). Please update it.');
    return;
  }
  if (!webglWorks()) {
    showProblem('This browser cannot draw the game (WebGL is switched off or missing).');
    return;
  }
  setUpGrownUps();
  fit();
  globalThis.Module = {
    canvas,
    // The pack's download reports "(done/total)"; everything else is a phase without a size.
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + '%';
    },
    onRuntimeInitialized: start,
    onAbort() { showProblem('The game stopped because of an error. Reload the page to try again.'); },
    printErr(text) { console.warn(text); },
  };
  const script = document.createElement('script');
  script.src = 'minichores-web.js';
  script.onerror = () => showProblem('The game could not be loaded. Check the connection and reload.');
  document.body.appendChild(script);
})();
