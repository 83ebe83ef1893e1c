// The page played on a phone: Debian's Chromium, a 844 x 390 landscape touch screen. Loads the
// page, taps to start (which unlocks the sound), collects the daily reward, taps play, steers with
// the on-screen joystick while a second finger jumps, and checks from the page's hook
// (window.limbfall, see web/index.html) that the level started and the player's stickman moved
// and left the ground. Turns the phone upright (the card covers and pauses the fight) and back,
// plays the level out to its results, shares (a download: Chromium on Linux has no share sheet;
// then through a stand-in sheet), then reloads the page and checks the coins and the level came back from IndexedDB.
// Screenshots go to SHOTS.
//
// Usage: node page_test.js SITE SHOTS   (tests/web/run builds nothing; scripts/web --test does)
"use strict";
const fs = require("fs");
const path = require("path");
const { serve } = require("./serve");
const { launch } = require("./browser");
const { sleep, middle, waitState, widget, tapWidget, startGame, enterFight } = require("./play");

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error("usage: node page_test.js SITE SHOTS");
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? " (" + detail + ")" : ""}`);
  return ok;
}

// Touches through the DevTools protocol, so two fingers can be down at once.
async function touches(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map((p) => ({ x: Math.round(p.x), y: Math.round(p.y), id: p.id, radiusX: 8, radiusY: 8, force: 1 })),
  });
}

const hipOf = (s) => (s && s.hip ? { y: s.hip[1], z: s.hip[2] } : null);

// Holds the joystick pushed `dx` CSS pixels sideways for `ms`, tapping jump `jumpAfter` ms in
// with a second finger when set; returns the hip's sideways travel and its highest rise.
async function steer(page, cdp, base, dx, ms, jumpAt) {
  const start = hipOf(await page.evaluate(() => window.limbfall.state()));
  const c = middle(base);
  const stick = { id: 1, x: c.x, y: c.y };
  await touches(cdp, "touchStart", [stick]);
  await touches(cdp, "touchMove", [{ ...stick, x: c.x + dx / 2 }]);
  await touches(cdp, "touchMove", [{ ...stick, x: c.x + dx }]);
  const held = { ...stick, x: c.x + dx };
  let top = start.y;
  let jumped = false;
  const t0 = Date.now();
  while (Date.now() - t0 < ms) {
    if (jumpAt && !jumped && Date.now() - t0 >= jumpAt.after) {
      const j = { id: 2, ...middle(jumpAt.rect) };
      await touches(cdp, "touchStart", [held, j]);
      await sleep(60);
      await touches(cdp, "touchEnd", [held]);  // the jump finger lifts, the stick finger stays
      jumped = true;
    }
    const h = hipOf(await page.evaluate(() => window.limbfall.state()));
    if (h) top = Math.max(top, h.y);
    await sleep(40);
  }
  await touches(cdp, "touchEnd", []);
  const end = hipOf(await page.evaluate(() => window.limbfall.state()));
  return { travel: end.z - start.z, rise: top - start.y };
}

(async () => {
  // The ad configuration the game fetches at start (given on the page's address, then saved).
  const configAsks = [];
  const server = await serve(site, {
    "/ads-config.json": (req, res) => {
      configAsks.push(req.headers.accept || "");
      res.writeHead(200, { "Content-Type": "application/json" }).end('{"timeshow": 42}');
    },
  });
  // LIMBFALL_WEB_DPR: the phone's device pixel ratio (1 by default, which software GL draws fastest).
  const browser = await launch({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true,
                                 deviceScaleFactor: Number(process.env.LIMBFALL_WEB_DPR || 1) });
  const errors = [];
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => { if (process.env.LIMBFALL_WEB_LOG) console.log("page:", m.text()); });

    const log = [];
    page.on("console", (m) => log.push(m.text()));
    await page.goto(`${server.url}?arg=--ads-config&arg=${encodeURIComponent(server.url + "ads-config.json")}`);
    await page.waitForFunction(() => window.limbfall && window.limbfall.ready, null, { timeout: 180000 });
    await page.screenshot({ path: path.join(shots, "landscape-tap-to-start.png") });
    const tap = await page.locator("#tap").boundingBox();
    await page.touchscreen.tap(tap.x + tap.width / 2, tap.y + tap.height / 2);
    let s = await waitState(page, (x) => x.state === "Menu", 60);
    check("a tap starts the game into its menu", !!s, s && s.state);
    const asked = Date.now() + 10000;
    while (!configAsks.length && Date.now() < asked) await sleep(100);
    await sleep(2000);  // the answer reaches the game, which logs a refused one
    check("the game fetched its ad configuration over the page's fetch, asking for JSON",
          configAsks.length > 0 && configAsks[0].includes("application/json") &&
          !log.some((l) => l.includes("ads config")), configAsks[0] || "no request");
    await page.waitForFunction(() => window.limbfall.audio() !== "none", null, { timeout: 10000 }).catch(() => {});
    const audio = await page.evaluate(() => window.limbfall.audio());
    check("the tap unlocked the sound", audio === "running", audio);
    await sleep(1500);  // the menu's pop-ups arrive
    await page.screenshot({ path: path.join(shots, "landscape-menu.png") });
    s = await enterFight(page);
    check("play starts a level: the fight is on", !!s, s && s.state);
    const paid = await page.evaluate(() => window.limbfall.state().coins);
    check("the daily reward paid coins", paid > 0, `${paid} coins`);
    await sleep(1500);  // the stickman lands and stands

    const cdp = await browser.context.newCDPSession(page);
    const base = await widget(page, "JoystickBase", 5);
    const jump = await widget(page, "BtnJump", 5);
    check("the on-screen joystick and jump button are up", !!base && !!jump,
          base && `joystick ${base.w.toFixed(0)} px, jump ${jump.w.toFixed(0)} px`);
    if (base && jump) {
      const right = await steer(page, cdp, base, base.w * 0.45, 1500, { after: 500, rect: jump });
      await page.screenshot({ path: path.join(shots, "landscape-fight.png") });
      const left = await steer(page, cdp, base, -base.w * 0.45, 1500, null);
      check("the joystick moves the stickman one way and back", Math.abs(right.travel) > 0.5 &&
            Math.abs(left.travel) > 0.5 && Math.sign(right.travel) === -Math.sign(left.travel),
            `right ${right.travel.toFixed(2)}, left ${left.travel.toFixed(2)} units`);
      check("a second finger jumps while the first steers", right.rise > 0.5, `hip rose ${right.rise.toFixed(2)}`);
    }

    // Upright in a fight: the card covers the game and the fight pauses.
    await page.setViewportSize({ width: 390, height: 844 });
    await sleep(800);
    s = await page.evaluate(() => window.limbfall.state());
    check("upright shows the turn-your-phone card", await page.locator("#turn").isVisible());
    check("and pauses the fight", s.timeScale === 0, `time scale ${s.timeScale}`);
    await page.screenshot({ path: path.join(shots, "portrait.png") });
    await page.setViewportSize({ width: 844, height: 390 });
    await sleep(800);
    check("landscape again hides the card", !(await page.locator("#turn").isVisible()));
    await page.screenshot({ path: path.join(shots, "landscape-paused.png") });
    if (await widget(page, "BtnContinue", 3)) await tapWidget(page, "BtnContinue");
    s = await waitState(page, (x) => x.timeScale > 0, 5);
    check("continue resumes the fight", !!s, s && `time scale ${s.timeScale}`);

    // The level played out (the revive declined): the results share their picture.
    const end = Date.now() + 240000;
    for (;;) {
      s = await page.evaluate(() => window.limbfall.state());
      if (s.state === "Results" || Date.now() > end) break;
      if (s.state === "ReviveOffer" && (await widget(page, "BtnNoThanks", 0))) await tapWidget(page, "BtnNoThanks");
      await sleep(500);
    }
    check("the level ends in its results", s.state === "Results", s.state);
    await sleep(2500);  // the results count up
    await page.screenshot({ path: path.join(shots, "landscape-results.png") });
    if (await widget(page, "BtnShare", 5)) {
      const download = page.waitForEvent("download", { timeout: 15000 }).catch(() => null);
      await tapWidget(page, "BtnShare");
      const file = await download;
      if (file) await file.saveAs(path.join(shots, "shared.png"));
      check("share without a share sheet downloads the picture", !!file && /\.png$/.test(file.suggestedFilename()),
            file && file.suggestedFilename());
      // A browser with a share sheet gets the picture handed to it instead (a stand-in sheet here).
      await page.evaluate(() => {
        navigator.canShare = (d) => !!(d && d.files && d.files.length);
        navigator.share = (d) => {
          const f = d.files[0];
          window.sharedWith = { name: f.name, type: f.type, size: f.size, text: d.text || "" };
          return Promise.resolve();
        };
      });
      await sleep(1500);  // the share notice goes
      await tapWidget(page, "BtnShare");
      await page.waitForFunction(() => window.sharedWith, null, { timeout: 15000 }).catch(() => {});
      const sheet = await page.evaluate(() => window.sharedWith || null);
      check("share with a share sheet hands it the picture and the link", !!sheet && sheet.type === "image/png" &&
            sheet.size > 1000 && sheet.text.startsWith("https://"), sheet && `${sheet.name}, ${sheet.size} bytes, "${sheet.text}"`);
    } else {
      check("the results offer to share", false);
    }

    // The store was copied to IndexedDB after its commits; a reload brings it back.
    const before = await page.evaluate(() => window.limbfall.state());
    await page.waitForFunction(() => window.limbfall.savesKept() > 0, null, { timeout: 20000 }).catch(() => {});
    check("the saves were copied to IndexedDB", (await page.evaluate(() => window.limbfall.savesKept())) > 0);
    const asksBefore = configAsks.length;
    s = await startGame(page, server.url);
    check("a reload keeps the coins and the level", !!s && s.coins === before.coins && s.level === before.level,
          s && `coins ${before.coins} -> ${s.coins}, level ${before.level} -> ${s.level}`);

    const reasked = Date.now() + 10000;
    while (configAsks.length === asksBefore && Date.now() < reasked) await sleep(100);
    check("and the saved ad configuration address", configAsks.length > asksBefore);
    await page.screenshot({ path: path.join(shots, "landscape-after-reload.png") });
    check("no script error on the page", errors.length === 0, errors.join("; "));
  } catch (e) {
    check("the test ran through", false, e.message);
  } finally {
    await browser.close();
    server.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
