// The headless runner built for the browser (wasm, run by node) against the native one: the same seed,
// flags and script give the same log, the same state dump (scene objects and both stores), twice in a row
// on one data folder (the second run plays on the first's stores).
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const run = promisify(execFile);
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const native = process.env.TRAIN_RIDE_NATIVE_BINARY || path.join(repo, "build/train-ride");
const wasm = process.env.TRAIN_RIDE_NODE_RUNNER || path.join(repo, "build-web/train-ride-node.js");

// Start from the title, close the daily popup, tap the how-to button, drag the lever, lose and regain the
// network and the focus: input of every kind the script knows.
const SCRIPT = `10 tap class=StartBtnScript
60 tap name=CloseBtn
90 tap class=howtoBtnScript
120 tap px=640,360
150 down 1100 400
160 move 1100 360
170 up 1100 360
200 offline on
260 offline off
300 focus lost
320 focus gained
400 heading 90
`;

async function runner(command, dir, args) {
  const [file, prefix] = command.endsWith(".js") ? [process.execPath, [command]] : [command, []];
  const dump = path.join(dir, "state.json");
  const { stdout, stderr } = await run(file, [...prefix, ...args, "--data-dir", path.join(dir, "data"), "--dump-state", dump], {
    env: { ...process.env, TRAIN_RIDE_NO_AUDIO: "1" },
    maxBuffer: 64 * 1024 * 1024,
  });
  return { stdout, stderr, state: await readFile(dump, "utf8") };
}

test("the wasm headless runner under node gives the native runner's log, state and stores", async (t) => {
  const work = await mkdtemp(path.join(os.tmpdir(), "train-ride-web-runner-"));
  try {
    const script = path.join(work, "script.txt");
    await writeFile(script, SCRIPT);
    const args = ["--headless", "--frames", "600", "--seed", "7", "--today", "2026-12-23", "--lang", "en", "--script", script];
    for (const round of ["first run", "second run on the same stores"]) {
      const want = await runner(native, path.join(work, "native"), args);
      const got = await runner(wasm, path.join(work, "wasm"), args);
      t.diagnostic(`${round}: ${want.stdout.split("\n").length} log lines, ${want.state.length} bytes of state`);
      assert.ok(want.stdout.length > 0 && want.state.includes('"stores"'), `${round}: the native run says nothing`);
      assert.equal(got.stdout, want.stdout, `${round}: the logs differ`);
      assert.equal(got.stderr, want.stderr, `${round}: the error output differs`);
      assert.equal(got.state, want.state, `${round}: the state dumps differ`);
    }
  } finally {
    await rm(work, { recursive: true, force: true });
  }
});

test("the wasm headless runner refuses a bad script as the native one does", async () => {
  const work = await mkdtemp(path.join(os.tmpdir(), "train-ride-web-runner-"));
  try {
    const script = path.join(work, "bad.txt");
    await writeFile(script, "10 tap\nfive tap name=X\n");
    const outcome = async (command) => {
      try {
        await runner(command, work, ["--headless", "--frames", "10", "--script", script]);
        return { code: 0 };
      } catch (e) {
        return { code: e.code, stderr: e.stderr };
      }
    };
    const want = await outcome(native);
    assert.equal(want.code, 2);
    assert.deepEqual(await outcome(wasm), want);
  } finally {
    await rm(work, { recursive: true, force: true });
  }
});

test("bad content is reported, not a crash, by the wasm build as by the native one", async () => {
  const work = await mkdtemp(path.join(os.tmpdir(), "train-ride-web-runner-"));
  try {
    const content = path.join(work, "content");
    await cp(path.join(repo, "content"), content, { recursive: true });
    await writeFile(path.join(content, "scenes/TitleScene.json"), '[{"name": "Broken", ');
    const outcome = async (command) => {
      const [file, prefix] = command.endsWith(".js") ? [process.execPath, [command]] : [command, []];
      try {
        const { stdout } = await run(file, [...prefix, "--check", "--content", content]);
        return { code: 0, stdout };
      } catch (e) {
        return { code: e.code, stdout: e.stdout };
      }
    };
    const want = await outcome(native);
    assert.equal(want.code, 1);
    assert.match(want.stdout, /TitleScene\.json/);
    assert.deepEqual(await outcome(wasm), want);
  } finally {
    await rm(work, { recursive: true, force: true });
  }
});
