// Debian's Chromium through playwright-core, headless with software GL, in a fresh profile.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");

const FLAGS = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

// A persistent context (its profile is a new folder, removed by close()) with `options`
// (viewport, touch, ...). Resolves with {context, close()}.
async function launch(options) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "limbfall-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.LIMBFALL_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: FLAGS,
    ...options,
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { launch, FLAGS };
