// Serves the built page (build-web/site/) on 127.0.0.1 only. Types that the browser needs to compile the
// wasm while it downloads, no caching (a rebuild shows at once), and nothing outside the site folder.
//   node tests/web/serve.mjs [SITE_DIR] [--port N]     (port 0: any free one; the address is printed)
import { createReadStream, promises as fs } from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
  ".webmanifest": "application/manifest+json",
};

export function serve(siteDir, port = 0) {
  const root = path.resolve(siteDir);
  const server = http.createServer(async (req, res) => {
    const send = (status, text) => {
      res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8" });
      res.end(text);
    };
    if (req.method !== "GET" && req.method !== "HEAD") return send(405, "only GET and HEAD\n");
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      return send(400, "bad address\n");
    }
    if (name.endsWith("/")) name += "index.html";
    // The path is resolved first and must stay under the site folder ("..", encoded or not, cannot leave it).
    const file = path.resolve(root, "." + path.posix.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) return send(403, "outside the site\n");
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      return send(404, "not found\n");
    }
    if (!stat.isFile()) return send(404, "not found\n");
    res.writeHead(200, {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Content-Length": stat.size,
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
      // The page runs without threads, so it needs no cross-origin isolation; it shares nothing either.
      "Cross-Origin-Opener-Policy": "same-origin",
    });
    if (req.method === "HEAD") return res.end();
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const at = args.indexOf("--port");
  const port = at >= 0 ? Number(args.splice(at, 2)[1]) : Number(process.env.TRAIN_RIDE_WEB_PORT || 8080);
  const site = args[0] || path.join(path.dirname(fileURLToPath(import.meta.url)), "../../build-web/site");
  const server = await serve(site, port);
  console.log(`Serving ${path.resolve(site)} at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
