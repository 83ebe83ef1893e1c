// The page's frame times in headless Chromium with software GL (SwiftShader): the page at
// WIDTHxHEIGHT (default 1280x720) with a mouse, a level's fight for SECONDS (default 20) after it
// starts, each interval between the page's animation frames recorded. Prints one JSON line:
// {"width","height","seconds","frames","median_ms","p90_ms","p99_ms","max_ms","median_fps"}
// (percentiles nearest-rank). The site is scripts/web's build-web/page/site.
//
// Usage: node bench/web/frame-times.js [SITE] [SECONDS] [WIDTHxHEIGHT]
"use strict";
const path = require("path");
const tests = path.join(__dirname, "..", "..", "tests", "web");
const { serve } = require(path.join(tests, "serve"));
const { launch } = require(path.join(tests, "browser"));
const { mouseTap, startGame, enterFight } = require(path.join(tests, "play"));

const site = process.argv[2] || path.join(__dirname, "..", "..", "build-web", "page", "site");
const seconds = Number(process.argv[3] || 20);
const [width, height] = (process.argv[4] || "1280x720").split("x").map(Number);

function rank(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(p * sorted.length) - 1))];
}

(async () => {
  const server = await serve(site);
  const browser = await launch({ viewport: { width, height }, deviceScaleFactor: 1 });
  let code = 0;
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    if (!(await startGame(page, server.url, mouseTap))) throw new Error("the game did not reach its menu");
    if (!(await enterFight(page, mouseTap))) throw new Error("no fight started");
    const intervals = await page.evaluate((ms) => new Promise((resolve) => {
      const out = [];
      let last = 0;
      const end = performance.now() + ms;
      const frame = (t) => {
        if (last) out.push(t - last);
        last = t;
        if (t < end) requestAnimationFrame(frame);
        else resolve(out);
      };
      requestAnimationFrame(frame);
    }), seconds * 1000);
    const sorted = intervals.slice().sort((a, b) => a - b);
    const median = rank(sorted, 0.5);
    const state = await page.evaluate(() => window.limbfall.state());
    console.log(JSON.stringify({
      width, height, seconds, frames: sorted.length, median_ms: +median.toFixed(2), p90_ms: +rank(sorted, 0.9).toFixed(2),
      p99_ms: +rank(sorted, 0.99).toFixed(2), max_ms: +sorted[sorted.length - 1].toFixed(2),
      median_fps: +(1000 / median).toFixed(1), state: state.state,
    }));
  } catch (e) {
    console.error("frame-times: " + e.message);
    code = 1;
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(code);
})();
