// Plays the page as a phone would, in Debian's Chromium: touch at 390x844 CSS pixels and a
// device pixel ratio of 3. Taps PLAY after buying an upgrade, drags, reloads and finds the
// purchase kept, then reloads offline from the service worker; no console error on the way.
//   RIVO_PAGE_URL         the served page (tests/web/run-page-test serves build/web/site)
//   RIVO_PAGE_SCREENSHOT  where to write the start screen as the phone shows it (optional)
import { test } from "node:test";
import assert from "node:assert/strict";
import { chromium } from "playwright-core";

const url = process.env.RIVO_PAGE_URL;
const phone = { width: 390, height: 844 };

const launch = () => chromium.launch({
  executablePath: process.env.RIVO_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
});

// Waits until the game runs and its start screen stands; returns the seconds from navigation.
async function waitForGame(page) {
  await page.waitForFunction(() => window.Module && Module.rivoReady, null, { timeout: 60000 });
  await waitForButton(page, "PlayButton");
  return page.evaluate(() => Module.rivoReady / 1000);
}

const dumpUi = (page) => page.evaluate(() => JSON.parse(Module.ccall("rivo_dump_ui", "string")));
const dumpStore = (page) => page.evaluate(() => JSON.parse(Module.ccall("rivo_dump_store", "string")));

async function waitForButton(page, name) {
  for (let i = 0; i < 300; ++i) {
    const found = (await dumpUi(page)).find((e) => e.path.endsWith(name) && e.clickable);
    if (found) return found;
    await page.waitForTimeout(100);
  }
  throw new Error("no clickable " + name);
}

// A logical rectangle's centre (bottom-left origin, logical pixels) in the page's CSS pixels.
async function centreOf(page, rect) {
  const { cssWidth, cssHeight } = await page.evaluate(() => Module.rivoPage);
  const scale = cssWidth / 1080;  // the page's logical screen is 1080 pixels across
  return { x: (rect.x + rect.width / 2) * scale, y: cssHeight - (rect.y + rect.height / 2) * scale };
}

async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(({ x, y }) => ({ x, y })) });
}

async function tap(page, cdp, rect) {
  const at = await centreOf(page, rect);
  await touch(cdp, "touchStart", [at]);
  await page.waitForTimeout(80);
  await touch(cdp, "touchEnd", []);
  await page.waitForTimeout(200);
}

test("the page plays on a phone, keeps a purchase and starts offline", { timeout: 240000 }, async () => {
  assert.ok(url, "RIVO_PAGE_URL is not set");
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    const errors = [];
    page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    page.on("pageerror", (error) => errors.push(String(error)));
    const cdp = await context.newCDPSession(page);

    await page.goto(url);
    const ready = await waitForGame(page);
    console.log(`time to interactive: ${ready.toFixed(2)} s`);

    const canvas = await page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height,
      box: Module.canvas.getBoundingClientRect().toJSON() }));
    assert.deepEqual([canvas.width, canvas.height], [phone.width * 3, phone.height * 3], "canvas at the device pixel ratio");
    assert.deepEqual([canvas.box.x, canvas.box.y, canvas.box.width, canvas.box.height], [0, 0, phone.width, phone.height],
      "canvas fills the viewport");
    if (process.env.RIVO_PAGE_SCREENSHOT) await page.screenshot({ path: process.env.RIVO_PAGE_SCREENSHOT });

    // Buy the first upgrade the coins cover.
    const before = await dumpStore(page);
    const upgrades = (await dumpUi(page)).filter((e) => e.clickable && e.path.includes("/Props/"));
    assert.ok(upgrades.length > 0, "upgrade buttons on the start screen");
    for (const upgrade of upgrades) {
      await tap(page, cdp, upgrade.rect);
      if ((await dumpStore(page)).PlayerData !== before.PlayerData) break;
    }
    const bought = await dumpStore(page);
    assert.notEqual(bought.PlayerData, before.PlayerData, "a purchase changes the saved player record");

    // Play, and steer with a drag while a second finger stays away from the game.
    const play = await waitForButton(page, "PlayButton");
    await tap(page, cdp, play.rect);
    const playing = await dumpUi(page);
    assert.ok(!playing.some((e) => e.path.endsWith("PlayButton")), "PLAY leads into the level");
    const frameTimes = await page.evaluate(() => new Promise((resolve) => {
      const times = [];
      let last = performance.now();
      const step = (now) => { times.push(now - last); last = now; if (times.length < 120) requestAnimationFrame(step); else resolve(times); };
      requestAnimationFrame(step);
    }));
    await touch(cdp, "touchStart", [{ x: 195, y: 600 }]);
    for (let i = 1; i <= 20; ++i) {
      await touch(cdp, "touchMove", [{ x: 195 + i * 4, y: 600 - i * 6 }]);
      await page.waitForTimeout(30);
    }
    await touch(cdp, "touchEnd", []);
    frameTimes.sort((a, b) => a - b);
    console.log(`frame interval: median ${frameTimes[60].toFixed(1)} ms, 95th percentile ${frameTimes[114].toFixed(1)} ms`);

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

    assert.deepEqual(errors, [], "no console errors");
  } finally {
    await browser.close();
  }
});
