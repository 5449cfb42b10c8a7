// The game's web page in Debian's headless Chromium: it loads, a tap on START starts the ride, sound plays,
// the saves outlive a reload, and a replayed headless run looks as the native runner's golden picture.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = process.env.TRAIN_RIDE_WEB_SITE || path.join(repo, "build-web/site");
const chromiumPath = process.env.TRAIN_RIDE_CHROMIUM || "/usr/bin/chromium";
const native = process.env.TRAIN_RIDE_NATIVE_BINARY || path.join(repo, "build/train-ride");
const run = promisify(execFile);
// As tests/app/golden_image_test.cpp: under 0.5 % of pixels may differ by more than 24 levels.
const GOLDEN_TOLERANCE = 24;
const GOLDEN_SHARE = 0.005;

let server, browser, base;

before(async () => {
  server = await serve(site, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({ executablePath: chromiumPath, args: ["--no-sandbox"] });
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function open(context, query = "") {
  const page = await context.newPage();
  const logs = [];
  const errors = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(base + query);
  return { page, logs, errors };
}

const game = (page) => page.evaluate(() => (window.Module && Module.trainRide) || {});
const locate = (page, behaviour) =>
  page.evaluate((b) => Module.ccall("train_ride_locate", "string", ["string"], [b]), behaviour);

async function waitFor(page, predicate, arg, timeout = 60000) {
  await page.waitForFunction(predicate, arg, { timeout, polling: 100 });
}

// Share of pixels of two PNG pictures whose colour differs by more than `tolerance` in some channel, decoded
// by the browser itself.
function compare(page, a, b, tolerance) {
  return page.evaluate(
    async ([a, b, tolerance]) => {
      const decode = async (base64) => {
        const blob = await (await fetch("data:image/png;base64," + base64)).blob();
        const bitmap = await createImageBitmap(blob, { colorSpaceConversion: "none", premultiplyAlpha: "none" });
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d");
        context.drawImage(bitmap, 0, 0);
        return { width: bitmap.width, height: bitmap.height, data: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
      };
      const [x, y] = await Promise.all([decode(a), decode(b)]);
      if (x.width !== y.width || x.height !== y.height) return { size: `${x.width}x${x.height} vs ${y.width}x${y.height}` };
      let differing = 0, changed = 0, largest = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let d = 0;
        for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(x.data[i + c] - y.data[i + c]));
        if (d > tolerance) differing++;
        if (d > 0) changed++;
        largest = Math.max(largest, d);
      }
      const pixels = x.data.length / 4;
      return { share: differing / pixels, changed: changed / pixels, largest };
    },
    [a.toString("base64"), b.toString("base64"), tolerance],
  );
}

// The native runner's screenshot of the same run, for screens no golden picture keeps.
async function nativeShot(args, script) {
  const dir = await mkdtemp(path.join(os.tmpdir(), "train-ride-page-"));
  try {
    await writeFile(path.join(dir, "script.txt"), script.replace(/;/g, "\n"));
    const shot = path.join(dir, "shot.png");
    await run(native, [...args.split(" "), "--script", path.join(dir, "script.txt"), "--screenshot", shot],
              { env: { ...process.env, TRAIN_RIDE_NO_AUDIO: "1" }, maxBuffer: 64 * 1024 * 1024 });
    return await readFile(shot);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

test("a replayed headless run draws as the native runner does, words included", async (t) => {
  // The same runs as the golden test (seed, date, language, frames, the tap on the daily popup's close), and
  // the English how-to popup, whose lines show the Latin face's widths.
  const ride = (lang) => `--headless --frames 240 --seed 3 --scene MainScene --today 2026-12-23 --lang ${lang}`;
  const cases = [
    { name: "ride en", args: ride("en"), script: "10 tap name=CloseBtn", golden: "ride_en.png" },
    { name: "ride ja", args: ride("ja"), script: "10 tap name=CloseBtn", golden: "ride_ja.png" },
    { name: "how-to en", args: ride("en").replace("240", "200"),
      script: "10 tap name=CloseBtn;60 tap class=howtoBtnScript" },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
    const { page, errors } = await open(context, `?args=${encodeURIComponent(c.args)}&script=${encodeURIComponent(c.script)}`);
    await waitFor(page, () => window.Module && Module.trainRide && Module.trainRide.state === "finished");
    const shot = await page.screenshot({ type: "png" });
    const expected = c.golden ? await readFile(path.join(repo, "tests/app/golden", c.golden))
                              : await nativeShot(c.args, c.script);
    const result = await compare(page, shot, expected, GOLDEN_TOLERANCE);
    t.diagnostic(`${c.name}: ${JSON.stringify(result)}`);
    assert.equal(result.size, undefined, `${c.name}: ${result.size}`);
    assert.ok(result.share < GOLDEN_SHARE, `${c.name}: ${(result.share * 100).toFixed(2)} % of pixels differ by more than ${GOLDEN_TOLERANCE}`);
    assert.deepEqual(errors, []);
    await context.close();
  }
});

test("a tap on START starts the ride with sound, and the saves outlive a reload", async (t) => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const { page, logs, errors } = await open(context);
  await waitFor(page, () => Module.trainRide && Module.trainRide.scene === "TitleScene");
  t.diagnostic(`first frame ${Math.round((await game(page)).firstFrameMs)} ms after the page was asked for`);
  await waitFor(page, () => Module.ccall("train_ride_locate", "string", ["string"], ["StartBtnScript"]) !== "");
  const soundBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state);

  const [x, y] = (await locate(page, "StartBtnScript")).split(" ").map(Number);
  await page.mouse.click(x, y);
  await waitFor(page, () => Module.trainRide.scene === "MainScene", null, 20000);
  // The ride runs: the world keeps stepping (60 steps a second where the machine keeps up; a busy CI machine
  // with a software renderer draws fewer frames, each catching up at most 5 steps).
  const stepsAtStart = (await game(page)).steps;
  await page.waitForTimeout(2000);
  const stepsLater = (await game(page)).steps;
  t.diagnostic(`${stepsLater - stepsAtStart} world steps in 2 s of the ride`);
  assert.ok(stepsLater - stepsAtStart >= 20, `only ${stepsLater - stepsAtStart} steps in two seconds`);
  assert.equal((await game(page)).scene, "MainScene");

  // Sound: the tap resumed the audio context, and the mixer's output carries a signal once the daily popup
  // is closed and the how-to button, which answers with a sound, is tapped.
  // Every buffer the mixer hands to the browser is measured as it goes out.
  await page.evaluate(() => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const fill = node.onaudioprocess;
    Module.testPeak = 0;
    node.onaudioprocess = (e) => {
      fill(e);
      for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
        for (const s of e.outputBuffer.getChannelData(c)) Module.testPeak = Math.max(Module.testPeak, Math.abs(s));
    };
  });
  for (const target of ["CloseBtn", "howtoBtnScript"]) {
    await waitFor(page, (t) => Module.ccall("train_ride_locate", "string", ["string"], [t]) !== "", target, 10000);
    const [tx, ty] = (await locate(page, target)).split(" ").map(Number);
    await page.mouse.click(tx, ty);
    await page.waitForTimeout(700);
  }
  const peak = await page.evaluate(() => ({ peak: Module.testPeak, state: Module.SDL2.audioContext.state }));
  t.diagnostic(`audio before the tap: ${soundBefore}; after: ${peak.state}, peak ${peak.peak.toFixed(4)}`);
  assert.equal(peak.state, "running");
  assert.ok(peak.peak >= 1e-3, `the mixer's output stays silent (peak ${peak.peak})`);

  // The first launch is counted and the day's hearts given; once the saves are in IndexedDB, a reload is
  // the second launch and today's hearts are not given again.
  assert.ok(logs.includes("1回目0"), "the first launch was not seen as the first");
  assert.ok(logs.some((l) => /^起動回数1ハート数\d+$/.test(l)), "no hearts on the first launch");
  await waitFor(page, () => Module.trainRide.savesSynced > 0 && !Module.trainRide.savesPending, null, 10000);
  // A replay from an address anyone can write plays against stores of its own: it is a first launch, and it
  // leaves the player's saves as they were.
  const replay = await open(context, `?args=${encodeURIComponent("--headless --scene MainScene --today 2099-01-01 --frames 60")}`);
  await waitFor(replay.page, () => window.Module && Module.trainRide && Module.trainRide.state === "finished");
  assert.ok(replay.logs.includes("1回目だにゃー"), "the replay saw the player's saves");
  assert.equal((await game(replay.page)).savesSynced, 0, "the replay wrote to the player's saves");
  await replay.page.close();
  const reloaded = logs.length;
  await page.reload();
  await waitFor(page, () => Module.trainRide && Module.trainRide.scene === "TitleScene");
  await waitFor(page, () => Module.ccall("train_ride_locate", "string", ["string"], ["StartBtnScript"]) !== "");
  const [x2, y2] = (await locate(page, "StartBtnScript")).split(" ").map(Number);
  await page.mouse.click(x2, y2);
  await waitFor(page, () => Module.trainRide.scene === "MainScene", null, 20000);
  await page.waitForTimeout(500);
  const afterReload = logs.slice(reloaded);
  t.diagnostic(`after the reload: ${afterReload.filter((l) => /回目|今日/.test(l)).join(", ")}`);
  assert.ok(afterReload.some((l) => l.startsWith("2回目以降")), "the reload was not seen as a later launch");
  assert.ok(afterReload.some((l) => l.endsWith("今日やってる")), "today's hearts were forgotten");
  assert.deepEqual(errors, []);
  await context.close();
});

test("links open in a new tab only through the parental gate, and the page exports no way around it", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, locale: "en-US" });
  // The outside world answers from here: the test needs no connection.
  const outside = [];
  await context.route((url) => url.hostname !== "127.0.0.1", (route) => {
    outside.push(route.request().url());
    route.fulfill({ status: 200, contentType: "text/html", body: "<p>outside</p>" });
  });
  const { page, errors } = await open(context);
  await waitFor(page, () => Module.trainRide && Module.trainRide.scene === "TitleScene");
  assert.equal(await page.evaluate(() => typeof Module._train_ride_open_url), "undefined");
  const tap = async (target) => {
    await waitFor(page, (t) => Module.ccall("train_ride_locate", "string", ["string"], [t]) !== "", target, 10000);
    const [x, y] = (await locate(page, target)).split(" ").map(Number);
    await page.mouse.click(x, y);
  };
  const text = (name) => page.evaluate((n) => Module.ccall("train_ride_text", "string", ["string"], [n]), name);
  const ONES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
                "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"];
  const TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"];
  const number = (words) => {
    const [tens, ones] = words.toLowerCase().split("-");
    return TENS.includes(tens) ? 10 * TENS.indexOf(tens) + (ones ? ONES.indexOf(ones) : 0) : ONES.indexOf(tens);
  };
  // The gate asks a sum in words ("What is twenty-four plus seven?"), answered in figures on its key pad.
  const sum = async () => {
    await waitFor(page, () => Module.ccall("train_ride_text", "string", ["string"], ["Question"]) !== "", null, 10000);
    const question = await text("Question");
    const [, a, b] = question.match(/what is ([\w-]+) plus ([\w-]+)\?/i);
    const right = number(a) + number(b);
    assert.ok(right >= 10 && right <= 99, question);
    return right;
  };
  // One key at a time: a key counts once the entry shows it (two clicks in one frame would be one tap).
  const type = async (answer) => {
    const digits = String(answer);
    for (let i = 0; i < digits.length; ++i) {
      await tap(`Key${digits[i]}`);
      await waitFor(page, (n) => (Module.ccall("train_ride_text", "string", ["string"], ["Entry"]).match(/\d/g) || []).length === n,
                    i + 1, 5000);
    }
    await tap("OkBtn");
  };
  await tap("SettingsBtn");
  // The right answer opens the privacy policy in a new tab.
  await tap("PrivacyBtn");
  const opened = context.waitForEvent("page", { timeout: 10000 }).catch(() => null);
  await type(await sum());
  const tab = await opened;
  assert.ok(tab, "the right answer of the gate did not open the link");
  await tab.waitForURL(/^https:\/\//, { timeout: 10000 });
  assert.ok(outside.includes(tab.url()), `${tab.url()} was not asked for`);
  assert.equal(await tab.evaluate(() => window.opener), null, "the new tab can reach back into the game");
  // A wrong answer closes the gate and opens nothing. The link closed the menu: it is opened again, with the
  // game's page in front.
  await page.bringToFront();
  await waitFor(page, () => Module.ccall("train_ride_locate", "string", ["string"], ["PrivacyBtn"]) === "", null, 5000);
  await tap("SettingsBtn");
  await tap("PrivacyBtn");
  const right = await sum();
  const nothing = context.waitForEvent("page", { timeout: 1500 }).catch(() => null);
  await type(right === 99 ? 98 : right + 1);
  assert.equal(await nothing, null, "a wrong answer opened a page");
  assert.equal(context.pages().length, 2);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a second visit starts from the cache, offline too", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const { page, errors } = await open(context);
  await waitFor(page, () => Module.trainRide && Module.trainRide.scene === "TitleScene");
  // The service worker takes over once it has cached every file of the build.
  await waitFor(page, () => navigator.serviceWorker.controller !== null, null, 30000);
  await context.setOffline(true);
  await page.reload();
  await waitFor(page, () => window.Module && Module.trainRide && Module.trainRide.scene === "TitleScene");
  await waitFor(page, () => Module.ccall("train_ride_locate", "string", ["string"], ["StartBtnScript"]) !== "");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a new build served replaces the cached one", async () => {
  // A copy of the site, so that the test can serve a "new build" of it.
  const dir = await mkdtemp(path.join(os.tmpdir(), "train-ride-site-"));
  await cp(site, dir, { recursive: true });
  const copy = await serve(dir, 0);
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${copy.address().port}/`);
    await waitFor(page, () => navigator.serviceWorker.controller !== null, null, 30000);
    const caches = () => page.evaluate(() => caches.keys());
    const [old] = await caches();
    assert.match(old, /^train-ride-[0-9a-f]{16}$/);
    // The new build: another page, and the service worker named for it.
    const html = await readFile(path.join(dir, "index.html"), "utf8");
    await writeFile(path.join(dir, "index.html"), html.replace("</body>", "<p id=\"next-build\"></p></body>"));
    const sw = await readFile(path.join(dir, "sw.js"), "utf8");
    await writeFile(path.join(dir, "sw.js"), sw.replace(old, "train-ride-0000000000000001"));
    await page.reload();
    // The browser looks for a new service worker as the page loads; the new one takes over once it has
    // cached the new build, and drops the old build's cache.
    let now = await caches();
    for (let tries = 0; tries < 150 && !(now.length === 1 && now[0] === "train-ride-0000000000000001"); tries++) {
      await page.waitForTimeout(200);
      now = await caches();
    }
    assert.deepEqual(now, ["train-ride-0000000000000001"]);
    await page.reload();
    await waitFor(page, () => document.getElementById("next-build") !== null, null, 10000);
    await waitFor(page, () => window.Module && Module.trainRide && Module.trainRide.scene === "TitleScene");
  } finally {
    await context.close();
    copy.close();
    await rm(dir, { recursive: true, force: true });
  }
});

test("two fingers at once: one holds the lever while the other taps the train", async (t) => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: true });
  const { page, errors } = await open(context);
  const where = async (target) => {
    await waitFor(page, (n) => Module.ccall("train_ride_locate", "string", ["string"], [n]) !== "", target, 20000);
    return (await locate(page, target)).split(" ").map(Number);
  };
  const touchTap = async (target) => {
    const [x, y] = await where(target);
    await page.touchscreen.tap(x, y);
  };
  await waitFor(page, () => Module.trainRide && Module.trainRide.scene === "TitleScene");
  await where("StartBtnScript");
  const soundBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  await touchTap("StartBtnScript");  // the first touch lets sound start
  await waitFor(page, () => Module.trainRide.scene === "MainScene", null, 20000);
  const soundAfter = await page.evaluate(() => Module.SDL2.audioContext.state);
  // Headless Chromium lets sound start without a gesture: "before" is for the log only.
  t.diagnostic(`sound before the first touch: ${soundBefore}; after: ${soundAfter}`);
  assert.equal(soundAfter, "running");
  await touchTap("CloseBtn");
  await page.waitForTimeout(500);
  await touchTap("ModeSwitch");  // lever mode: the lever drives the train
  await page.waitForTimeout(500);

  // The browser's own touch input, two points at once.
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
  const [lx, ly] = await where("Lever");
  const [tx, ty] = await where("densha_start");  // the train's origin is at its wheels; its body is above
  await touch("touchStart", [[lx, ly]]);
  for (let dy = 10; dy <= 80; dy += 10) {
    await touch("touchMove", [[lx, ly + dy]]);
    await page.waitForTimeout(30);
  }
  const leverHeld = (await where("Lever"))[1];
  // While the first finger rests on the lever, a second taps the train: it hops (up on screen, a smaller y).
  await page.evaluate(() => {
    window.testTrainTop = Infinity;
    const end = performance.now() + 800;
    const sample = () => {
      const at = Module.ccall("train_ride_locate", "string", ["string"], ["densha_start"]);
      if (at) window.testTrainTop = Math.min(window.testTrainTop, Number(at.split(" ")[1]));
      if (performance.now() < end) requestAnimationFrame(sample);
    };
    sample();
  });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [
    { x: lx, y: ly + 80, id: 0 }, { x: tx, y: ty - 50, id: 1 }] });
  await page.waitForTimeout(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [{ x: lx, y: ly + 80, id: 0 }] });
  await page.waitForTimeout(900);
  const top = await page.evaluate(() => window.testTrainTop);
  const leverAfter = (await where("Lever"))[1];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  t.diagnostic(`lever ${ly.toFixed(1)} -> ${leverHeld.toFixed(1)} -> ${leverAfter.toFixed(1)}; train ${ty.toFixed(1)}, highest ${top.toFixed(1)}`);
  assert.ok(leverHeld > ly + 5, `the lever did not follow the first finger (${ly} -> ${leverHeld})`);
  assert.ok(Math.abs(leverAfter - leverHeld) < 1, "the second finger moved the lever");
  assert.ok(top < ty - 1, `the train did not hop under the second finger (${ty} -> ${top})`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a hidden page holds its sound and its time, and goes on where it stopped", async (t) => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const { page, errors } = await open(context);
  await waitFor(page, () => Module.trainRide && Module.trainRide.scene === "TitleScene");
  await waitFor(page, () => Module.ccall("train_ride_locate", "string", ["string"], ["StartBtnScript"]) !== "");
  const [x, y] = (await locate(page, "StartBtnScript")).split(" ").map(Number);
  await page.mouse.click(x, y);
  await waitFor(page, () => Module.trainRide.scene === "MainScene", null, 20000);
  await page.evaluate(() => {
    const node = Module.SDL2.audio.scriptProcessorNode;
    const fill = node.onaudioprocess;
    Module.testPeak = 0;
    node.onaudioprocess = (e) => {
      fill(e);
      for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
        for (const s of e.outputBuffer.getChannelData(c)) Module.testPeak = Math.max(Module.testPeak, Math.abs(s));
    };
  });
  // The ride's road sound runs while the page shows.
  await page.waitForTimeout(1000);
  const shownPeak = await page.evaluate(() => Module.testPeak);
  // Headless Chromium never hides a page: the page is told it is hidden as a browser tells it.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(300);  // what the mixer had handed out before plays out
  const stepsHidden = (await game(page)).steps;
  await page.evaluate(() => { Module.testPeak = 0; });
  await page.waitForTimeout(1000);
  const hiddenPeak = await page.evaluate(() => Module.testPeak);
  const stepsStill = (await game(page)).steps;
  await setHidden(false);
  await page.waitForTimeout(500);
  const stepsBack = (await game(page)).steps;
  t.diagnostic(`peak shown ${shownPeak.toFixed(4)}, hidden ${hiddenPeak.toFixed(4)}; steps ${stepsHidden} -> ${stepsStill} hidden, ${stepsBack} 0.5 s after`);
  assert.ok(shownPeak >= 1e-3, `no sound while shown (peak ${shownPeak})`);
  assert.ok(hiddenPeak < 1e-4, `sound while hidden (peak ${hiddenPeak})`);
  assert.equal(stepsStill, stepsHidden, "the world stepped while hidden");
  // Back, the world goes on from where it stopped: no catch-up for the second away.
  assert.ok(stepsBack > stepsStill && stepsBack - stepsStill <= 45, `${stepsBack - stepsStill} steps in 0.5 s after coming back`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the canvas fills the window at any aspect ratio and pixel ratio", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true });
  const { page, errors } = await open(context);
  await waitFor(page, () => Module.trainRide && Module.trainRide.state === "running");
  const size = () => page.evaluate(() => {
    const c = document.getElementById("canvas");
    const box = c.getBoundingClientRect();
    return [box.width, box.height, c.width, c.height];
  });
  assert.deepEqual(await size(), [390, 844, 780, 1688]);
  await page.setViewportSize({ width: 844, height: 390 });
  await waitFor(page, () => document.getElementById("canvas").width === 1688, null, 10000);
  assert.deepEqual(await size(), [844, 390, 1688, 780]);
  // A finger works as the mouse does: START takes a touch.
  await waitFor(page, () => Module.trainRide.scene === "TitleScene");
  await waitFor(page, () => Module.ccall("train_ride_locate", "string", ["string"], ["StartBtnScript"]) !== "");
  const [x, y] = (await locate(page, "StartBtnScript")).split(" ").map(Number);
  await page.touchscreen.tap(x, y);
  await waitFor(page, () => Module.trainRide.scene === "MainScene", null, 20000);
  assert.deepEqual(errors, []);
  await context.close();
});
