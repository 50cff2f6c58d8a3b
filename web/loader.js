// Starts the game in the page: one tab at a time, the files fetched with a progress bar, the
// saved data on IndexedDB, the canvas fitted to the viewport and its safe area.
"use strict";

const LOGICAL_WIDTH = 1080;  // logical pixels across; the height follows the viewport's shape
const PORTRAIT = 9 / 16;     // the shape shown when the phone lies on its side
const SAVE_FOLDER = "/save";

const $ = (id) => document.getElementById(id);
var Module = {};

function showMessage(text) {
  $("loading").hidden = true;
  $("message-text").textContent = text;
  $("message").hidden = false;
}

// The canvas fills the viewport while it stands upright; lying down, the game stays portrait,
// centred, with a hint to turn the phone.
function layout() {
  const width = window.innerWidth, height = window.innerHeight;
  const landscape = width > height;
  const cssWidth = landscape ? Math.round(height * PORTRAIT) : width;
  const root = document.documentElement.style;
  root.setProperty("--canvas-width", cssWidth + "px");
  root.setProperty("--canvas-height", height + "px");
  root.setProperty("--canvas-left", Math.round((width - cssWidth) / 2) + "px");
  $("turn-hint").hidden = !landscape;
  const probe = getComputedStyle($("safe-area-probe"));
  const inset = (side) => (landscape ? 0 : parseFloat(probe["padding" + side]) || 0);
  Module.rivoPage = {
    cssWidth, cssHeight: height, pixelRatio: window.devicePixelRatio || 1,
    insets: { top: inset("Top"), right: inset("Right"), bottom: inset("Bottom"), left: inset("Left") },
  };
}

function logicalHeight() {
  const page = Module.rivoPage;
  return Math.round(LOGICAL_WIDTH * page.cssHeight / page.cssWidth);
}

// Saves live in the file system's memory until written back to IndexedDB; the game asks for
// that after every save, and the page when it is hidden. A failed write makes the next save fail.
// No game frame runs while a write-back is under way, so a save the game was told succeeded is on
// IndexedDB before its next frame; one that takes longer than WRITE_BACK_WAIT_MS lets the game go
// on and counts as failed.
const WRITE_BACK_WAIT_MS = 2000;
let persisting = null, persistAgain = false, persistStarted = 0;
function gameFrameMayRun() {
  if (!persisting) return true;
  if (performance.now() - persistStarted < WRITE_BACK_WAIT_MS) return false;
  Module.rivoPersistFailed = true;
  return true;
}
function persist() {
  if (persisting) { persistAgain = true; return; }
  persistStarted = performance.now();
  persisting = new Promise((resolve) => Module.FS.syncfs(false, (error) => {
    Module.rivoPersistFailed = !!error;
    if (error) console.warn("rivo: saving to IndexedDB failed", error);
    resolve();
  })).then(() => {
    persisting = null;
    if (persistAgain) { persistAgain = false; persist(); }
  });
}

// Audio may only start after a touch: every audio context made is resumed on the first one.
const audioContexts = [];
for (const name of ["AudioContext", "webkitAudioContext"]) {
  const Original = window[name];
  if (!Original) continue;
  window[name] = function (...args) { const context = new Original(...args); audioContexts.push(context); return context; };
  window[name].prototype = Original.prototype;
}
function resumeAudio() { for (const context of audioContexts) if (context.state !== "running") context.resume(); }

async function fetchWithProgress(files, onProgress) {
  const received = new Map();
  const report = () => onProgress([...received.values()].reduce((a, b) => a + b, 0));
  return Promise.all(files.map(async (file) => {
    const response = await fetch(file);
    if (!response.ok) throw new Error(file + ": " + response.status);
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      received.set(file, length);
      report();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
    return bytes.buffer;
  }));
}

function start(wasm, data) {
  layout();
  Object.assign(Module, {
    canvas: $("canvas"),
    arguments: ["--data-dir", SAVE_FOLDER, "--screen", LOGICAL_WIDTH + "x" + logicalHeight()],
    wasmBinary: wasm,
    getPreloadedPackage: () => data,
    preRun: [() => {
      Module.FS.mkdir(SAVE_FOLDER);
      Module.FS.mount(Module.FS.filesystems.IDBFS, {}, SAVE_FOLDER);
      Module.addRunDependency("saved data");
      Module.FS.syncfs(true, (error) => {
        if (error) console.warn("rivo: reading the saved data failed", error);
        Module.removeRunDependency("saved data");
      });
    }],
    onRuntimeInitialized: () => { $("loading").hidden = true; Module.rivoReady = performance.now(); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    rivoPersist: persist,
    preMainLoop: gameFrameMayRun,
  });
  const script = document.createElement("script");
  script.src = "rivo.js";
  document.body.appendChild(script);
}

async function main() {
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("service-worker.js").catch(() => {});
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", layout);
  document.addEventListener("contextmenu", (event) => event.preventDefault());
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  document.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });
  document.addEventListener("dblclick", (event) => event.preventDefault());
  document.addEventListener("pointerdown", resumeAudio);
  document.addEventListener("touchend", resumeAudio);
  document.addEventListener("visibilitychange", () => { if (document.hidden && Module.FS) persist(); });
  window.addEventListener("pagehide", () => { if (Module.FS) persist(); });

  // A second tab would keep its own copy of the saved data and overwrite the first one's.
  if (navigator.locks) {
    const held = await new Promise((resolve) => navigator.locks.request("rivo-game", { ifAvailable: true },
      (lock) => { resolve(!!lock); return lock ? new Promise(() => {}) : null; }));
    if (!held) { showMessage("Rivo is open in another tab. Close it there to play here."); return; }
  }
  const text = $("loading-text"), fill = $("loading-fill");
  const expected = Number(document.documentElement.dataset.bytes) || 0;
  try {
    const [wasm, data] = await fetchWithProgress(["rivo.wasm", "rivo.data"], (bytes) => {
      text.textContent = "Loading " + Math.round(bytes / 1024) + " KB";
      if (expected) fill.style.width = Math.min(100, 100 * bytes / expected) + "%";
    });
    start(wasm, data);
  } catch (error) {
    showMessage("Rivo could not load: " + error.message);
  }
}

main();
