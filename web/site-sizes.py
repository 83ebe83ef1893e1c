#!/usr/bin/env python3
"""Writes SITE/limbfall.sizes.json: the byte sizes of the files the page downloads with its
progress bar (whatever compression a server adds on the way)."""
import json
import os
import sys

site = sys.argv[1]
sizes = {f: os.path.getsize(os.path.join(site, f)) for f in ("limbfall.wasm", "limbfall.data")}
with open(os.path.join(site, "limbfall.sizes.json"), "w", encoding="utf-8") as out:
    json.dump(sizes, out)
