// What the page packs (scripts/web-pack.sh): the fonts keep every character a shown text has, the build
// stops on one that neither face draws, the sounds become Ogg Vorbis and the READMEs stay out.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdir, mkdtemp, readFile, readdir, rm, writeFile, copyFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const run = promisify(execFile);
const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const JAPANESE = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
const LATIN = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// A source tree of one template whose label shows `caption`, one code string, one sound.
async function tree(caption) {
  const dir = await mkdtemp(path.join(os.tmpdir(), "train-ride-pack-"));
  for (const sub of ["content/templates", "content/sounds", "game", "app", "engine"]) await mkdir(path.join(dir, sub), { recursive: true });
  await writeFile(path.join(dir, "content/templates/t.json"), JSON.stringify([{ id: "t", root: { name: "T", text: caption } }]));
  await writeFile(path.join(dir, "content/README.md"), "notes\n");
  await writeFile(path.join(dir, "content/sounds/README.md"), "notes\n");
  await writeFile(path.join(dir, "game/words.cpp"), 'const char* k = "たす"; // 無視\n');
  await copyFile(path.join(repo, "content/sounds/F1.wav"), path.join(dir, "content/sounds/F1.wav"));
  return dir;
}

async function pack(dir) {
  try {
    const { stdout } = await run("bash", [path.join(repo, "scripts/web-pack.sh"), dir, path.join(dir, "out"), JAPANESE, LATIN]);
    return { code: 0, said: stdout };
  } catch (e) {
    return { code: e.code, said: e.stderr };
  }
}

test("the packed fonts keep the shown characters, code strings included, and no others", async () => {
  const dir = await tree("でんしゃ Café");
  try {
    const { code, said } = await pack(dir);
    assert.equal(code, 0, said);
    const shown = await readFile(path.join(dir, "out/fonts/shown.txt"), "utf8");
    for (const c of "でんしゃたすé") assert.ok(shown.includes(c), `${c} is not kept`);
    assert.ok(!shown.includes("無"), "a comment's character is kept");
    assert.deepEqual((await readdir(path.join(dir, "out/content/sounds"))).sort(), ["F1.ogg"]);
    assert.deepEqual((await readdir(path.join(dir, "out/content"))).sort(), ["sounds", "templates"]);
    const ogg = await readFile(path.join(dir, "out/content/sounds/F1.ogg"));
    assert.equal(ogg.subarray(0, 4).toString(), "OggS");
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

test("a shown character neither face draws stops the build and is named", async () => {
  const dir = await tree("きしゃ 🚂");
  try {
    const { code, said } = await pack(dir);
    assert.notEqual(code, 0);
    assert.match(said, /U\+1F682/);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});

// The page's content (Vorbis sounds, no READMEs) plays exactly as the sources do: the same state after a
// ride, in the native runner.
test("the packed content rides as the source content does", async () => {
  const native = process.env.TRAIN_RIDE_NATIVE_BINARY || path.join(repo, "build/train-ride");
  const packed = path.join(repo, "build-web/pack/content");
  const dir = await mkdtemp(path.join(os.tmpdir(), "train-ride-pack-"));
  try {
    await writeFile(path.join(dir, "script.txt"), "10 tap name=CloseBtn\n200 tap class=howtoBtnScript\n");
    const dump = async (content, name) => {
      const file = path.join(dir, name);
      await run(native, ["--headless", "--frames", "600", "--seed", "5", "--scene", "MainScene", "--today", "2026-12-23",
                         "--script", path.join(dir, "script.txt"), "--content", content, "--dump-state", file],
                { env: { ...process.env, TRAIN_RIDE_NO_AUDIO: "1" }, maxBuffer: 64 * 1024 * 1024 });
      return readFile(file, "utf8");
    };
    // Every clip and picture the sources have, and nothing wrong with them.
    const check = async (content) => (await run(native, ["--check", "--content", content])).stdout.match(/content ok: .*/)?.[0];
    const packedCheck = await check(packed);
    assert.ok(packedCheck, "the packed content does not check clean");
    assert.equal(packedCheck, await check(path.join(repo, "content")));
    assert.equal(await dump(packed, "packed.json"), await dump(path.join(repo, "content"), "source.json"));
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
});
