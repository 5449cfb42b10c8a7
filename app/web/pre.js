// The page's side of the game, run before main: the command line from the address, the saves folder on
// IndexedDB, and the saves written back to IndexedDB after every change.
(function () {
  var SAVE_DIR = "/data";

  // "?args=--headless --frames 240&script=10 tap name=CloseBtn" replays a headless run in the page (tests).
  var query = new URLSearchParams(location.search);
  var args = (query.get("args") || "").split(" ").filter(function (a) { return a.length > 0; });
  var script = query.get("script");
  if (script !== null) args.push("--script", "/tmp/page-script.txt");
  Module["arguments"] = args;

  var game = Module["trainRide"] || (Module["trainRide"] = {});
  game.savesSynced = 0;
  game.savesRead = false;
  game.savesPending = false;

  var syncing = false, again = false, scheduled = false;
  function sync() {
    scheduled = false;
    if (syncing) { again = true; return; }
    syncing = true;
    game.savesPending = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("saves: cannot write to the browser's storage: " + err);
      else game.savesSynced++;
      if (again) { again = false; sync(); } else game.savesPending = false;
    });
  }
  // A store writes several times in one call (journal, file, journal gone); the game runs to the end of its
  // frame before any timer fires, so the copy is taken between frames, never half-way through a write.
  function changed() {
    game.savesPending = true;
    if (!scheduled) { scheduled = true; setTimeout(sync, 0); }
  }
  function inSaves(path) { return typeof path === "string" && path.indexOf(SAVE_DIR + "/") === 0; }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      if (inSaves(pathOf.apply(null, arguments))) changed();
      return result;
    };
  }
  function watchSaves() {
    watch("write", function (stream) { return stream && stream.path; });
    watch("truncate", function (path) { return path; });
    watch("ftruncate", function (fd) { var s = FS.getStream(fd); return s && s.path; });
    watch("rename", function (from) { return from; });
    watch("unlink", function (path) { return path; });
    watch("rmdir", function (path) { return path; });
    watch("mkdir", function (path) { return path; });
  }
  // Called by the game when the page is hidden or closed, so that nothing waits for a timer.
  Module["trainRideSyncSaves"] = sync;

  // WebGL drawn by the processor (SwiftShader, llvmpipe: a browser without a graphics card, or one that
  // turned it off) is slower than SDL's own software renderer, which the drawing is tuned for; the game asks
  // for WebGL only where a graphics card draws it. Asked here, on a canvas of its own (the game's takes one
  // kind of context only), while the game's files still download. No WebGL at all counts as software too.
  game.softwareWebgl = true;
  try {
    var gl = document.createElement("canvas").getContext("webgl");
    if (gl) {
      var info = gl.getExtension("WEBGL_debug_renderer_info");
      game.webgl = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      game.softwareWebgl = /swiftshader|llvmpipe|softpipe|software|basic render/i.test(game.webgl);
      var lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
    }
  } catch (e) {}

  var marks = game.marks || (game.marks = {});
  marks["script run"] = performance.now();
  Module["monitorRunDependencies"] = function (left) {
    if (left !== 0) return;
    marks["files ready"] = performance.now();
    // With a status line to show "Running..." on, the game would start two timer turns later.
    delete Module["setStatus"];
  };
  // The saves are read from IndexedDB as soon as the script has run, while the game's code may still compile
  // (its memory is made by this script: web.cmake), and the game starts reading its content meanwhile: it
  // opens its stores once game.savesRead is set.
  Module["preInit"] = [].concat(Module["preInit"] || [], function () {
    // The content's files are made from the data file as soon as it is in, not once the code is ready: the
    // file packager's step needs only the memory.
    Module["preRun"] = (Module["preRun"] || []).filter(function (step) {
      if (step.name !== "runWithFS") return true;
      step();
      return false;
    });
    // The page's head may have opened the database already (index.html).
    if (typeof savesDatabase !== "undefined" && savesDatabase) IDBFS.dbs[SAVE_DIR] = savesDatabase;
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    FS.syncfs(true, function (err) {
      if (err) console.warn("saves: cannot read the browser's storage: " + err);
      watchSaves();
      marks["saves read"] = performance.now();
      game.savesRead = true;
      if (Module["calledRun"]) Module["_train_ride_saves_read"]();
    });
  });
  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    marks["wasm ready"] = performance.now();
    if (script !== null) FS.writeFile("/tmp/page-script.txt", script.replace(/;/g, "\n"));
  });
})();
