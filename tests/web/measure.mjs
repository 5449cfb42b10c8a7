// Measures the page in headless Chromium: world steps and page frames a second on the ride at several canvas
// sizes, and the load (median of several): time to the first frame and to the title, the download's size.
// Not a test: the figures depend on the machine. Run it on two cores as the page would have them:
//   taskset -c 0,1 node tests/web/measure.mjs [SITE_DIR ...] [--loads N] [--seconds S] [--sizes WxH,...]
// Several sites are measured in one run (e.g. the page before and after a change), their loads taking turns.
import { promises as fs } from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "./serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
function option(name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
}
const loads = Number(option("--loads", 9));
const seconds = Number(option("--seconds", 4));
const sizes = option("--sizes", "1280x720,1920x1080,2048x1536,2560x1080").split(",").filter(Boolean);
const sites = args.length ? args : [path.join(here, "../../build-web/site")];
const chromiumPath = process.env.TRAIN_RIDE_CHROMIUM || "/usr/bin/chromium";

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function downloadSize(site) {
  let raw = 0, gzipped = 0;
  const rows = [];
  for (const name of (await fs.readdir(site)).sort()) {
    const file = path.join(site, name);
    if (!(await fs.stat(file)).isFile()) continue;
    const bytes = await fs.readFile(file);
    const z = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += z;
    rows.push(`${name} ${bytes.length} (${z} gzip)`);
  }
  return { raw, gzipped, rows };
}

// Counts the page's animation frames in which the canvas changed; the game's own counters where it has them.
const COUNTERS = () => {
  window.__frames = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => raf((t) => { window.__frames++; f(t); });
};

async function measureSize(browser, base, width, height) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
  await context.addInitScript(COUNTERS);
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.Module && Module.trainRide && Module.trainRide.scene === "TitleScene",
                             null, { timeout: 60000 });
  await page.waitForFunction(() => Module.ccall("train_ride_locate", "string", ["string"], ["StartBtnScript"]) !== "",
                             null, { timeout: 60000 });
  const [x, y] = (await page.evaluate(() => Module.ccall("train_ride_locate", "string", ["string"], ["StartBtnScript"])))
    .split(" ").map(Number);
  await page.mouse.click(x, y);
  await page.waitForFunction(() => Module.trainRide.scene === "MainScene", null, { timeout: 30000 });
  // The ride itself, not the daily popup over it.
  await page.waitForFunction(() => Module.ccall("train_ride_locate", "string", ["string"], ["CloseBtn"]) !== "",
                             null, { timeout: 30000 }).catch(() => {});
  const close = await page.evaluate(() => Module.ccall("train_ride_locate", "string", ["string"], ["CloseBtn"]));
  if (close) {
    const [cx, cy] = close.split(" ").map(Number);
    await page.mouse.click(cx, cy);
  }
  await page.waitForTimeout(1000);
  const sample = () => page.evaluate(() => ({
    steps: Module.trainRide.steps, frames: Module.trainRide.framesDrawn ?? window.__frames, t: performance.now(),
    stepMs: Module.trainRide.stepMs, drawMs: Module.trainRide.drawMs, presentMs: Module.trainRide.presentMs,
  }));
  const a = await sample();
  await page.waitForTimeout(seconds * 1000);
  const b = await sample();
  const info = await page.evaluate(() => ({ canvas: `${Module.canvas.width}x${Module.canvas.height}`,
                                            renderer: Module.trainRide.renderer || "?" }));
  await context.close();
  const dt = (b.t - a.t) / 1000;
  // Of each page frame: the game's steps, its drawing, the hand-over of the pixels, and the rest (the
  // browser's own work, compositing, events and timers, and the wait for the next animation frame).
  const frames = b.frames - a.frames;
  const split = b.drawMs === undefined ? "" : ["stepMs", "drawMs", "presentMs"]
    .map((k) => `${k.replace("Ms", "")} ${((b[k] - a[k]) / frames).toFixed(1)}`).join(", ") +
    `, browser and idle ${((b.t - a.t - (b.stepMs - a.stepMs) - (b.drawMs - a.drawMs) - (b.presentMs - a.presentMs)) / frames).toFixed(1)} ms a frame`;
  return { steps: (b.steps - a.steps) / dt, frames: frames / dt, split, ...info };
}

async function measureLoad(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.Module && Module.trainRide && Module.trainRide.scene === "TitleScene" &&
                             Module.ccall("train_ride_locate", "string", ["string"], ["StartBtnScript"]) !== "",
                             null, { timeout: 60000, polling: "raf" });
  const title = await page.evaluate(() => performance.now());
  const timing = await page.evaluate(() => {
    const entries = performance.getEntriesByType("resource").map((e) => [e.name.split("/").pop(), e.startTime, e.responseEnd]);
    const nav = performance.getEntriesByType("navigation")[0];
    return { entries, html: nav.responseEnd, first: Module.trainRide.firstFrameMs, marks: Module.trainRide.marks || {} };
  });
  await context.close();
  return { title, ...timing };
}

const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--no-sandbox"] });
const servers = [];
for (const site of sites) {
  const server = await serve(site, 0);
  servers.push(server);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const size = await downloadSize(site);
  console.log(`\n${site}: download ${size.raw} bytes, ${size.gzipped} gzip`);
  for (const row of size.rows) console.log(`  ${row}`);
  for (const s of sizes) {
    const [w, h] = s.split("x").map(Number);
    const r = await measureSize(browser, base, w, h);
    console.log(`  ${s}: ${r.steps.toFixed(1)} world steps/s, ${r.frames.toFixed(1)} page frames/s (canvas ${r.canvas}, ${r.renderer})${r.split ? "; " + r.split : ""}`);
  }
}
if (loads > 0) {
  // The sites' loads take turns, so that a change in the machine's own load weighs on each alike.
  const runs = sites.map(() => []);
  for (let i = 0; i < loads; i++)
    for (let k = 0; k < sites.length; k++) runs[k].push(await measureLoad(browser, `http://127.0.0.1:${servers[k].address().port}/`));
  sites.forEach((site, k) => {
    const pick = (f) => median(runs[k].map(f)).toFixed(0);
    console.log(`\n${site}: load, median of ${loads}: title ${pick((r) => r.title)} ms, first frame ${pick((r) => r.first)} ms, ` +
                `page ${pick((r) => r.html)} ms`);
    // A mark some loads pass and others not ("waiting for the saves"): the median of those that pass it.
    for (const m of [...new Set(runs[k].flatMap((r) => Object.keys(r.marks)))]) {
      const at = runs[k].map((r) => r.marks[m]).filter((t) => t !== undefined);
      console.log(`    mark ${m}: ${median(at).toFixed(0)} ms (${at.length} of ${loads} loads)`);
    }
    const names = [...new Set(runs[k].flatMap((r) => r.entries.map((e) => e[0])))];
    for (const n of names) {
      const of = (r) => r.entries.find((e) => e[0] === n);
      const have = runs[k].filter(of);
      console.log(`    ${n}: asked ${median(have.map((r) => of(r)[1])).toFixed(0)} ms, in ${median(have.map((r) => of(r)[2])).toFixed(0)} ms`);
    }
  });
}
for (const server of servers) server.close();
await browser.close();
