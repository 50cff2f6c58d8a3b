// Plays the page as a phone would, in Debian's Chromium: touch at 390x844 CSS pixels, a device
// pixel ratio of 3 and a notch's safe-area insets. Opens the privacy policy, buys an upgrade,
// taps PLAY, drags with a second finger that must not steer, reloads and finds the purchase kept,
// reloads offline from the service worker, finds a second tab turned away, and turns the phone on
// its side and back; no console error on the way.
//   RIVO_PAGE_URL         the served page (tests/web/run-page-test serves build/web/site)
//   RIVO_PAGE_SCREENSHOT  where to write the start screen as the phone shows it (optional)
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

const url = process.env.RIVO_PAGE_URL;
const phone = { width: 390, height: 844 };
const insets = { top: 47, right: 0, bottom: 34, left: 0 };  // CSS pixels a notch and a home bar cover
const LOGICAL_WIDTH = 1080;  // the page's logical screen across (web/loader.js)
const privacyAddress = "https://rivo.example/privacy-policy";  // assets/Config/SettingsConfig.json

// A fresh profile each run, nothing fetched in the background, WebGL drawn in software, shared
// memory in /tmp (a container's /dev/shm is small); the sandbox cannot start as root.
const chromiumFlags = [
  "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
  "--disable-dev-shm-usage",
  ...(process.geteuid() === 0 ? ["--no-sandbox"] : []),
];

async function launchPhone() {
  const profile = await mkdtemp(join(tmpdir(), "rivo-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.RIVO_CHROMIUM || "/usr/bin/chromium",
    headless: true, chromiumSandbox: true, args: chromiumFlags,
    viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  return { context, close: async () => { await context.close(); await rm(profile, { recursive: true, force: true }); } };
}

// Times the work of every animation frame the game asks for, before the game's script loads.
function recordFrameWork() {
  const request = window.requestAnimationFrame.bind(window);
  window.rivoFrameWork = [];
  window.requestAnimationFrame = (callback) => request((time) => {
    const started = performance.now();
    try { callback(time); } finally { window.rivoFrameWork.push(performance.now() - started); }
  });
}

const dumpUi = (page) => page.evaluate(() => JSON.parse(Module.ccall("rivo_dump_ui", "string")));
const dumpStore = (page) => page.evaluate(() => JSON.parse(Module.ccall("rivo_dump_store", "string")));
const element = async (page, path) => (await dumpUi(page)).find((e) => e.path === path);

async function waitForButton(page, name) {
  for (let i = 0; i < 1200; ++i) {
    const found = (await dumpUi(page)).find((e) => e.path.endsWith(name) && e.clickable);
    if (found) return found;
    await page.waitForTimeout(25);
  }
  throw new Error("no clickable " + name);
}

// Waits until the game runs and PLAY takes taps; returns the seconds from navigation.
async function waitForGame(page) {
  await page.waitForFunction(() => window.Module && Module.rivoReady, null, { timeout: 60000 });
  await waitForButton(page, "PlayButton");
  return page.evaluate(() => performance.now() / 1000);
}

// A logical rectangle's centre (bottom-left origin, logical pixels) in the page's CSS pixels.
async function centreOf(page, rect) {
  const { cssWidth, cssHeight } = await page.evaluate(() => Module.rivoPage);
  const scale = cssWidth / LOGICAL_WIDTH;
  return { x: (rect.x + rect.width / 2) * scale, y: cssHeight - (rect.y + rect.height / 2) * scale };
}

const touch = (cdp, type, touchPoints) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints });

// Waits for the game to run `count` more frames: software drawing on a slow machine can take
// longer per frame than any fixed pause.
async function waitFrames(page, count) {
  const until = await page.evaluate((n) => window.rivoFrameWork.length + n, count);
  await page.waitForFunction((frames) => window.rivoFrameWork.length >= frames, until, { polling: 20, timeout: 30000 });
}

async function tap(page, cdp, rect) {
  await touch(cdp, "touchStart", [await centreOf(page, rect)]);
  await waitFrames(page, 2);
  await touch(cdp, "touchEnd", []);
  await waitFrames(page, 3);
}

const inside = (rect, area) => rect.x >= area.x - 0.01 && rect.y >= area.y - 0.01 &&
  rect.x + rect.width <= area.x + area.width + 0.01 && rect.y + rect.height <= area.y + area.height + 0.01;

const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * p)];

test("the page plays on a phone, keeps a purchase and starts offline", { timeout: 300000 }, async () => {
  assert.ok(url, "RIVO_PAGE_URL is not set");
  const { context, close } = await launchPhone();
  try {
    const page = context.pages()[0] || await context.newPage();
    const errors = [];
    page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.addInitScript(recordFrameWork);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });

    await page.goto(url);
    const ready = await waitForGame(page);
    console.log(`time to interactive (navigation to PLAY taking taps): ${ready.toFixed(2)} s`);

    const canvas = await page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height,
      box: Module.canvas.getBoundingClientRect().toJSON() }));
    assert.deepEqual([canvas.width, canvas.height], [phone.width * 3, phone.height * 3], "canvas at the device pixel ratio");
    assert.deepEqual([canvas.box.x, canvas.box.y, canvas.box.width, canvas.box.height], [0, 0, phone.width, phone.height],
      "canvas fills the viewport");

    // The HUD keeps out of the notch and the home bar.
    const ui = await dumpUi(page);
    const safe = ui.find((e) => e.path === "Canvas/SafeArea");
    const scale = LOGICAL_WIDTH / phone.width;
    const logicalHeight = Math.round(LOGICAL_WIDTH * phone.height / phone.width);
    assert.ok(Math.abs(safe.rect.y - insets.bottom * scale) < 1, "safe area starts above the home bar");
    assert.ok(Math.abs(safe.rect.y + safe.rect.height - (logicalHeight - insets.top * scale)) < 1,
      "safe area ends below the notch");
    const hud = ui.filter((e) => e.path.startsWith("Canvas/SafeArea/") && e.shown !== false && e.rect.width > 0);
    assert.ok(hud.some((e) => e.path.endsWith("SettingsButton")) && hud.some((e) => e.path.endsWith("Coins")), "HUD shown");
    assert.deepEqual(hud.filter((e) => !inside(e.rect, safe.rect)).map((e) => e.path), [], "HUD inside the safe area");
    if (process.env.RIVO_PAGE_SCREENSHOT) await page.screenshot({ path: process.env.RIVO_PAGE_SCREENSHOT });

    // The privacy policy opens in a new tab of the browser, answered here instead of on the network.
    await context.route(privacyAddress, (route) => route.fulfill({ contentType: "text/html", body: "policy" }));
    await tap(page, cdp, (await waitForButton(page, "SettingsButton")).rect);
    const privacy = await waitForButton(page, "PrivacyButton");
    const [policy] = await Promise.all([context.waitForEvent("page"), tap(page, cdp, privacy.rect)]);
    await policy.waitForLoadState();
    assert.equal(policy.url(), privacyAddress, "the privacy policy opens in a tab of its own");
    assert.equal(await policy.evaluate(() => window.opener), null, "the policy's tab has no handle on the game");
    await policy.close();
    await page.bringToFront();  // the player comes back to the game's tab
    await tap(page, cdp, (await waitForButton(page, "CloseButton")).rect);

    // Buy the first upgrade the coins cover.
    const before = await dumpStore(page);
    const upgrades = ui.filter((e) => e.clickable && e.path.includes("/Props/"));
    assert.ok(upgrades.length > 0, "upgrade buttons on the start screen");
    for (const upgrade of upgrades) {
      await tap(page, cdp, upgrade.rect);
      if ((await dumpStore(page)).PlayerData !== before.PlayerData) break;
    }
    const bought = await dumpStore(page);
    assert.notEqual(bought.PlayerData, before.PlayerData, "a purchase changes the saved player record");
    // A write-back holds the game's frames until it is on IndexedDB; then they go on.
    assert.equal(await page.evaluate(() => { Module.rivoPersist(); return Module.preMainLoop(); }), false,
      "no game frame runs while a save is written back");
    await page.waitForFunction(() => Module.preMainLoop() === true, null, { polling: 10, timeout: 5000 });

    const play = await waitForButton(page, "PlayButton");
    await tap(page, cdp, play.rect);
    assert.ok(!(await dumpUi(page)).some((e) => e.path.endsWith("PlayButton")), "PLAY leads into the level");

    // The first finger steers; a second one put down meanwhile is ignored.
    const knob = "Canvas/GameScreen/Joystick/Base/Knob";
    await page.evaluate(() => { window.rivoFrameWork.length = 0; });
    const first = { id: 1, x: 195, y: 600 };
    await touch(cdp, "touchStart", [first]);
    for (let i = 1; i <= 10; ++i) {
      first.x = 195 + i * 4;
      first.y = 600 - i * 4;
      await touch(cdp, "touchMove", [first]);
      await page.waitForTimeout(30);
    }
    await waitFrames(page, 3);
    const steered = await element(page, knob);
    assert.ok(steered, "the joystick shows under the finger");
    await touch(cdp, "touchStart", [first, { id: 2, x: 40, y: 300 }]);
    await touch(cdp, "touchMove", [first, { id: 2, x: 20, y: 200 }]);
    await waitFrames(page, 3);
    assert.deepEqual((await element(page, knob)).rect, steered.rect, "a second finger does not steer");
    first.x -= 80;
    await touch(cdp, "touchMove", [first]);  // the second finger lifts as the first moves on
    await waitFrames(page, 3);
    assert.notDeepEqual((await element(page, knob)).rect, steered.rect, "the first finger still steers");
    await touch(cdp, "touchEnd", []);
    const work = await page.evaluate(() => window.rivoFrameWork.slice());
    console.log(`frame work while playing: median ${percentile(work, 0.5).toFixed(1)} ms, ` +
      `95th percentile ${percentile(work, 0.95).toFixed(1)} ms over ${work.length} frames`);

    // The purchase is on IndexedDB: a reload finds it.
    await page.reload();
    await waitForGame(page);
    assert.equal((await dumpStore(page)).PlayerData, bought.PlayerData, "the purchase survives a reload");

    // The service worker has the page's files: it starts with no network.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    await context.setOffline(false);

    // A second tab is told the game is open elsewhere instead of starting a second copy.
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForSelector("#message:not([hidden])", { timeout: 20000 });
    assert.match(await second.textContent("#message-text"), /open in another tab/);

    // Lying on its side the phone shows the game upright and centred, with a hint to turn it.
    await page.setViewportSize({ width: phone.height, height: phone.width });
    const upright = Math.round(phone.width * 9 / 16);
    await page.waitForFunction((width) => Module.canvas.width === width * 3, upright, { timeout: 10000 });
    const lying = await page.evaluate(() => ({ box: Module.canvas.getBoundingClientRect().toJSON(),
      hint: !document.getElementById("turn-hint").hidden }));
    assert.deepEqual([lying.box.x, lying.box.width, lying.box.height], [Math.round((phone.height - upright) / 2), upright,
      phone.width], "the game stays portrait, centred");
    assert.ok(lying.hint, "the turn-your-phone hint shows");
    await page.setViewportSize(phone);
    await page.waitForFunction((width) => Module.canvas.width === width * 3, phone.width, { timeout: 10000 });
    assert.ok(await page.evaluate(() => document.getElementById("turn-hint").hidden), "the hint goes upright");

    assert.deepEqual(errors, [], "no console errors");
  } finally {
    await close();
  }
});
