// Makes the page's face for the window's text (front/web/dialog-face.woff): a glyph for every
// character code of the ANSI code page that a text can hold (1 to FF) with the advance that the
// stand-in gives it in the platform's dialog font (platform/src/edit.cpp, Advances), at the
// page's 11 px, so that every text the page draws is as wide as the program measures it, in any
// browser and at any zoom. The page gives each of the program's bytes the character of the same
// number (Latin-1: web.cpp writes byte XX as U+00XX), so the face maps U+0001 to U+00FF, and
// draws there the code page's character of that byte (Windows-1252, whose 80 to 9F are signs and
// letters where Latin-1 has controls). A code that takes no room, a control and the no-break
// space have an empty glyph of their advance. The other glyphs are a sans serif's (DejaVu Sans
// Condensed, which Debian's fonts-dejavu-core installs) at 11 px: each keeps its shape where its
// advance has room for it, spread by its own side bearings; where it has not, the bearings give
// way first, down to a small gap, and then the glyph is narrowed.
// The face is TrueType outlines without hints in a WOFF 1.0 file (zlib, which Node has).
// Run again (scripts/web-face) when the stand-in's advances change; tests/web/checks-look.js
// sees a field's characters drawn otherwise than the program has them.
//   node front/web/make-face.js SOURCE.ttf ADVANCES.cpp OUTPUT.woff
"use strict";
const fs = require("fs");
const zlib = require("zlib");

const Size = 11; // CSS pixels: the page's font size for the window's text
const UnitsPerPixel = 16;
const UnitsPerEm = Size * UnitsPerPixel;
// The dialog font's height above and below the baseline (13 pixels in all, its capitals 3 pixels
// below the top), which is the box that the browser gives each text.
const Ascent = 11 * UnitsPerPixel, Descent = 2 * UnitsPerPixel;
// The least room between two glyphs that a narrowed glyph keeps, in units.
const Gap = 10;
const First = 1, Last = 255;
// The characters of the code page's bytes 80 to 9F (Windows-1252); 0 where it has none.
const Windows1252High = [
  0x20ac, 0, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017d, 0,
  0, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0, 0x017e, 0x0178,
];
// The character whose glyph the face draws for byte `code`, or 0 for an empty glyph: the
// controls, the no-break space and the soft hyphen have no ink.
function shownCharacter(code) {
  if (code < 0x20 || code === 0x7f || code === 0xa0 || code === 0xad) return 0;
  if (code >= 0x80 && code < 0xa0) return Windows1252High[code - 0x80];
  return code;
}
const FamilyName = "Vantrel Dialog";

// The license of the outlines' source, which its copies carry (its name table).
const SourceCopyright = "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. " +
  "Bitstream Vera is a trademark of Bitstream, Inc. DejaVu changes are in public domain.";
const SourceLicense = fs.readFileSync(__dirname + "/dialog-face-license.txt", "utf8").trim();

// --- Reading the source font ---

function readFont(bytes) {
  const tables = {};
  const count = bytes.readUInt16BE(4);
  for (let i = 0; i < count; ++i) {
    const at = 12 + 16 * i;
    tables[bytes.toString("latin1", at, at + 4)] =
      bytes.subarray(bytes.readUInt32BE(at + 8), bytes.readUInt32BE(at + 8) + bytes.readUInt32BE(at + 12));
  }
  const head = tables.head, hhea = tables.hhea, hmtx = tables.hmtx, loca = tables.loca;
  const unitsPerEm = head.readUInt16BE(18);
  const longLoca = head.readInt16BE(50) === 1;
  const glyphCount = tables.maxp.readUInt16BE(4);
  const metricCount = hhea.readUInt16BE(34);
  const advance = (g) => hmtx.readUInt16BE(4 * Math.min(g, metricCount - 1));
  const offset = (g) => (longLoca ? loca.readUInt32BE(4 * g) : 2 * loca.readUInt16BE(2 * g));
  if (glyphCount < 1) throw new Error("the source has no glyphs");

  // The glyph of each character code, from the Windows Unicode cmap (format 4).
  const cmap = tables.cmap;
  let glyphOf = null;
  for (let i = 0; i < cmap.readUInt16BE(2); ++i) {
    const at = 4 + 8 * i;
    if (cmap.readUInt16BE(at) !== 3 || cmap.readUInt16BE(at + 2) !== 1) continue;
    const sub = cmap.subarray(cmap.readUInt32BE(at + 4));
    if (sub.readUInt16BE(0) !== 4) continue;
    const segments = sub.readUInt16BE(6) / 2;
    const ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
      ranges = deltas + 2 * segments;
    glyphOf = (code) => {
      for (let s = 0; s < segments; ++s) {
        if (code > sub.readUInt16BE(ends + 2 * s)) continue;
        const start = sub.readUInt16BE(starts + 2 * s);
        if (code < start) return 0;
        const delta = sub.readInt16BE(deltas + 2 * s), range = sub.readUInt16BE(ranges + 2 * s);
        if (range === 0) return (code + delta) & 0xffff;
        const g = sub.readUInt16BE(ranges + 2 * s + range + 2 * (code - start));
        return g ? (g + delta) & 0xffff : 0;
      }
      return 0;
    };
  }
  if (!glyphOf) throw new Error("the source has no Windows Unicode character map");

  // A glyph's contours, each a list of [x, y, on the curve], composites taken apart.
  function contours(g) {
    const data = tables.glyf.subarray(offset(g), offset(g + 1));
    if (!data.length) return [];
    const n = data.readInt16BE(0);
    if (n < 0) return composite(data);
    const endPoints = [];
    for (let i = 0; i < n; ++i) endPoints.push(data.readUInt16BE(10 + 2 * i));
    let at = 12 + 2 * n + data.readUInt16BE(10 + 2 * n);
    const points = n ? endPoints[n - 1] + 1 : 0;
    const flags = [];
    while (flags.length < points) {
      const f = data[at++];
      flags.push(f);
      if (f & 8) for (let r = data[at++]; r > 0; --r) flags.push(f);
    }
    const coordinates = (short, same) => {
      const values = [];
      let v = 0;
      for (const f of flags) {
        if (f & short) v += f & same ? data[at++] : -data[at++];
        else if (!(f & same)) { v += data.readInt16BE(at); at += 2; }
        values.push(v);
      }
      return values;
    };
    const xs = coordinates(2, 16), ys = coordinates(4, 32);
    const result = [];
    let start = 0;
    for (const end of endPoints) {
      const contour = [];
      for (let i = start; i <= end; ++i) contour.push([xs[i], ys[i], flags[i] & 1]);
      result.push(contour);
      start = end + 1;
    }
    return result;
  }
  function composite(data) {
    const result = [];
    let at = 10, more = true;
    while (more) {
      const flags = data.readUInt16BE(at), component = data.readUInt16BE(at + 2);
      at += 4;
      if (!(flags & 2)) throw new Error("a composite glyph placed by its points");
      let dx, dy;
      if (flags & 1) { dx = data.readInt16BE(at); dy = data.readInt16BE(at + 2); at += 4; }
      else { dx = data.readInt8(at); dy = data.readInt8(at + 1); at += 2; }
      let a = 1, b = 0, c = 0, d = 1;
      const f2dot14 = (i) => data.readInt16BE(i) / 16384;
      if (flags & 8) { a = d = f2dot14(at); at += 2; }
      else if (flags & 0x40) { a = f2dot14(at); d = f2dot14(at + 2); at += 4; }
      else if (flags & 0x80) { a = f2dot14(at); b = f2dot14(at + 2); c = f2dot14(at + 4); d = f2dot14(at + 6); at += 8; }
      for (const contour of contours(component)) {
        result.push(contour.map(([x, y, on]) => [x * a + y * c + dx, x * b + y * d + dy, on]));
      }
      more = (flags & 0x20) !== 0;
    }
    return result;
  }
  return { unitsPerEm, glyphOf, advance, contours };
}

// --- The face's glyphs ---

// The glyph of a character with `advance` pixels: the source's outlines at the face's size,
// fitted to the advance as the file's comment says. Coordinates in the face's units.
function fitGlyph(source, code, advance) {
  const width = advance * UnitsPerPixel;
  const shown = shownCharacter(code);
  if (!shown || !advance) return { advance: width, contours: [] };
  const scale = UnitsPerEm / source.unitsPerEm;
  const g = source.glyphOf(shown);
  if (!g) throw new Error(`the source has no glyph for U+${shown.toString(16)}`);
  const outline = source.contours(g).map((c) => c.map(([x, y, on]) => [x * scale, y * scale, on]));
  if (!outline.length) return { advance: width, contours: [] };
  const xs = outline.flat().map((p) => p[0]);
  const left = Math.min(...xs), ink = Math.max(...xs) - left;
  const sourceWidth = source.advance(g) * scale;
  const before = Math.max(0, left), after = Math.max(0, sourceWidth - left - ink);
  const share = before + after > 0 ? before / (before + after) : 0.5;
  const bearings = Math.min(sourceWidth - ink, Gap);
  let narrowed = 1, start;
  if (width - ink >= bearings) {
    start = (width - ink) * share;
  } else {
    narrowed = (width - bearings) / ink;
    start = bearings * share;
  }
  // A glyph that is one stem ("l", "i", ":") starts on a whole pixel, so that at 100% it falls
  // on one column of pixels instead of half on two; the others keep their bearings' share.
  const snapped = Math.round(start / UnitsPerPixel) * UnitsPerPixel;
  if (ink <= 1.5 * UnitsPerPixel && snapped >= 0 && snapped + ink * narrowed <= width) start = snapped;
  return {
    advance: width,
    contours: outline.map((c) => c.map(([x, y, on]) =>
      [Math.round(start + (x - left) * narrowed), Math.round(y), on])),
  };
}

// A glyph's bytes in the glyf table: its bounds, contours and points, without instructions.
function glyphBytes(glyph) {
  if (!glyph.contours.length) return Buffer.alloc(0);
  const points = glyph.contours.flat();
  const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
  const header = Buffer.alloc(10 + 2 * glyph.contours.length + 2);
  header.writeInt16BE(glyph.contours.length, 0);
  [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)]
    .forEach((v, i) => header.writeInt16BE(v, 2 + 2 * i));
  let end = -1;
  glyph.contours.forEach((c, i) => { end += c.length; header.writeUInt16BE(end, 10 + 2 * i); });
  const flags = [], xBytes = [], yBytes = [];
  let x = 0, y = 0;
  const delta = (d, short, same, out) => {
    if (d === 0) return same;
    if (Math.abs(d) < 256) { out.push(Math.abs(d)); return short | (d > 0 ? same : 0); }
    out.push((d >> 8) & 0xff, d & 0xff);
    return 0;
  };
  for (const [px, py, on] of points) {
    flags.push((on ? 1 : 0) | delta(px - x, 2, 16, xBytes) | delta(py - y, 4, 32, yBytes));
    x = px;
    y = py;
  }
  const packed = [];
  for (let i = 0; i < flags.length;) {
    let run = 1;
    while (i + run < flags.length && flags[i + run] === flags[i] && run < 256) ++run;
    if (run > 1) packed.push(flags[i] | 8, run - 1);
    else packed.push(flags[i]);
    i += run;
  }
  const bytes = Buffer.concat([header, Buffer.from(packed), Buffer.from(xBytes), Buffer.from(yBytes)]);
  return bytes.length % 2 ? Buffer.concat([bytes, Buffer.alloc(1)]) : bytes;
}

// --- Writing the face ---

function table(size, fill) {
  const b = Buffer.alloc(size);
  fill(b);
  return b;
}

function nameTable(names) {
  const records = Object.entries(names).map(([id, text]) => [Number(id), Buffer.from(text, "utf16le").swap16()]);
  const header = Buffer.alloc(6 + 12 * records.length);
  header.writeUInt16BE(0, 0);
  header.writeUInt16BE(records.length, 2);
  header.writeUInt16BE(header.length, 4);
  let at = 0;
  records.forEach(([id, text], i) => {
    const r = 6 + 12 * i;
    [3, 1, 0x409, id, text.length, at].forEach((v, k) => header.writeUInt16BE(v, r + 2 * k));
    at += text.length;
  });
  return Buffer.concat([header, ...records.map((r) => r[1])]);
}

const checksum = (b) => {
  let sum = 0;
  for (let i = 0; i < b.length; i += 4) {
    sum = (sum + ((b[i] << 24) | ((b[i + 1] || 0) << 16) | ((b[i + 2] || 0) << 8) | (b[i + 3] || 0))) >>> 0;
  }
  return sum;
};
const padded = (b) => (b.length % 4 ? Buffer.concat([b, Buffer.alloc(4 - (b.length % 4))]) : b);

function makeFace(source, advances) {
  // Glyph 0 (.notdef) is empty, as wide as a digit; glyph N is byte N's.
  const glyphs = [{ advance: 6 * UnitsPerPixel, contours: [] }];
  for (let code = First; code <= Last; ++code) glyphs.push(fitGlyph(source, code, advances[code]));
  const bodies = glyphs.map(glyphBytes);
  const offsets = [0];
  for (const b of bodies) offsets.push(offsets[offsets.length - 1] + b.length);
  const glyf = Buffer.concat(bodies);
  const loca = table(2 * offsets.length, (b) => offsets.forEach((o, i) => b.writeUInt16BE(o / 2, 2 * i)));
  const bounds = glyphs.map((g) => {
    const p = g.contours.flat();
    return p.length ? [Math.min(...p.map((q) => q[0])), Math.min(...p.map((q) => q[1])),
      Math.max(...p.map((q) => q[0])), Math.max(...p.map((q) => q[1]))] : null;
  });
  const drawn = bounds.filter(Boolean);
  const fontBounds = [0, 1, 2, 3].map((k) => (k < 2 ? Math.min : Math.max)(...drawn.map((b) => b[k])));
  const hmtx = table(4 * glyphs.length, (b) => glyphs.forEach((g, i) => {
    b.writeUInt16BE(g.advance, 4 * i);
    b.writeInt16BE(bounds[i] ? bounds[i][0] : 0, 4 * i + 2);
  }));
  const maxPoints = Math.max(...glyphs.map((g) => g.contours.flat().length));
  const maxContours = Math.max(...glyphs.map((g) => g.contours.length));
  const capHeight = bounds["H".charCodeAt(0)][3], xHeight = bounds["x".charCodeAt(0)][3];
  const tables = {
    "OS/2": table(96, (b) => {
      let at = 0;
      const u16 = (v) => { b.writeUInt16BE(v, at); at += 2; };
      const i16 = (v) => { b.writeInt16BE(v, at); at += 2; };
      u16(4);
      i16(Math.round(glyphs.reduce((s, g) => s + g.advance, 0) / glyphs.length));
      u16(400); // regular
      u16(5); // medium width
      u16(0); // installable
      [7, 7, 0, 1, 7, 7, 0, 4].forEach((v) => i16(v * UnitsPerPixel));
      i16(UnitsPerPixel); // strikeout: a pixel thick, at half the x-height
      i16(Math.round(xHeight / 2));
      i16(0);
      at += 10; // no PANOSE classification
      b.writeUInt32BE(3, at); // Basic Latin, Latin-1 Supplement
      at += 16;
      b.write("NONE", at, "latin1");
      at += 4;
      u16(0x40 | 0x80); // regular; the typographic metrics are the line's
      u16(First);
      u16(Last);
      i16(Ascent);
      i16(-Descent);
      i16(0);
      u16(Ascent);
      u16(Descent);
      b.writeUInt32BE(1, at); // Latin 1
      at += 8;
      i16(xHeight);
      i16(capHeight);
      u16(0);
      u16(32);
      u16(1);
    }),
    cmap: table(4 + 8 + 32, (b) => {
      b.writeUInt16BE(0, 0);
      b.writeUInt16BE(1, 2);
      [3, 1].forEach((v, i) => b.writeUInt16BE(v, 4 + 2 * i));
      b.writeUInt32BE(12, 8);
      // Format 4: one segment of the characters from glyph 1 on, and the closing one.
      [4, 32, 0, 4, 4, 1, 0, Last, 0xffff, 0, First, 0xffff, (1 - First) & 0xffff, 1, 0, 0]
        .forEach((v, i) => b.writeUInt16BE(v, 12 + 2 * i));
    }),
    glyf: glyf,
    head: table(54, (b) => {
      b.writeUInt32BE(0x00010000, 0);
      b.writeUInt32BE(0x00010000, 4);
      b.writeUInt32BE(0x5f0f3cf5, 12);
      b.writeUInt16BE(0x0003, 16); // baseline at y 0, left side bearing at x 0
      b.writeUInt16BE(UnitsPerEm, 18);
      // Created and modified at no time, so that the same advances make the same file.
      fontBounds.forEach((v, i) => b.writeInt16BE(v, 36 + 2 * i));
      b.writeUInt16BE(8, 46); // smallest readable size, in pixels
      b.writeInt16BE(2, 48);
      b.writeInt16BE(0, 50); // short offsets in loca
    }),
    hhea: table(36, (b) => {
      b.writeUInt32BE(0x00010000, 0);
      b.writeInt16BE(Ascent, 4);
      b.writeInt16BE(-Descent, 6);
      b.writeUInt16BE(Math.max(...glyphs.map((g) => g.advance)), 10);
      const withInk = glyphs.map((g, i) => [g, bounds[i]]).filter((p) => p[1]);
      b.writeInt16BE(Math.min(...withInk.map(([, q]) => q[0])), 12);
      b.writeInt16BE(Math.min(...withInk.map(([g, q]) => g.advance - q[2])), 14);
      b.writeInt16BE(Math.max(...withInk.map(([, q]) => q[2])), 16);
      b.writeInt16BE(1, 18); // upright caret
      b.writeUInt16BE(glyphs.length, 34);
    }),
    hmtx: hmtx,
    loca: loca,
    maxp: table(32, (b) => {
      b.writeUInt32BE(0x00010000, 0);
      b.writeUInt16BE(glyphs.length, 4);
      b.writeUInt16BE(maxPoints, 6);
      b.writeUInt16BE(maxContours, 8);
      b.writeUInt16BE(2, 14); // zones
    }),
    name: nameTable({ 0: SourceCopyright, 1: FamilyName, 2: "Regular", 3: FamilyName + " Regular",
      4: FamilyName, 5: "Version 1.0", 6: FamilyName.replace(/ /g, ""), 13: SourceLicense }),
    post: table(32, (b) => {
      b.writeUInt32BE(0x00030000, 0);
      b.writeInt16BE(-UnitsPerPixel, 8); // the underline a pixel below the baseline, a pixel thick
      b.writeInt16BE(UnitsPerPixel, 10);
    }),
  };
  const tags = Object.keys(tables).sort();

  // The TrueType file, for the checksums that the WOFF file carries.
  const directory = Buffer.alloc(12 + 16 * tags.length);
  directory.writeUInt32BE(0x00010000, 0);
  directory.writeUInt16BE(tags.length, 4);
  const power = 2 ** Math.floor(Math.log2(tags.length));
  directory.writeUInt16BE(power * 16, 6);
  directory.writeUInt16BE(Math.log2(power), 8);
  directory.writeUInt16BE(tags.length * 16 - power * 16, 10);
  let at = directory.length;
  const sums = {};
  tags.forEach((tag, i) => {
    const r = 12 + 16 * i;
    directory.write(tag, r, "latin1");
    sums[tag] = checksum(tables[tag]);
    directory.writeUInt32BE(sums[tag], r + 4);
    directory.writeUInt32BE(at, r + 8);
    directory.writeUInt32BE(tables[tag].length, r + 12);
    at += padded(tables[tag]).length;
  });
  const sfnt = Buffer.concat([directory, ...tags.map((t) => padded(tables[t]))]);
  tables.head.writeUInt32BE((0xb1b0afba - checksum(sfnt)) >>> 0, 8);

  // The WOFF file: each table compressed where that makes it smaller.
  const woffDirectory = Buffer.alloc(44 + 20 * tags.length);
  const bodiesOut = [];
  at = woffDirectory.length;
  tags.forEach((tag, i) => {
    const raw = tables[tag];
    const packedTable = zlib.deflateSync(raw, { level: 9 });
    const stored = packedTable.length < raw.length ? packedTable : raw;
    const r = 44 + 20 * i;
    woffDirectory.write(tag, r, "latin1");
    woffDirectory.writeUInt32BE(at, r + 4);
    woffDirectory.writeUInt32BE(stored.length, r + 8);
    woffDirectory.writeUInt32BE(raw.length, r + 12);
    woffDirectory.writeUInt32BE(sums[tag], r + 16);
    bodiesOut.push(padded(stored));
    at += padded(stored).length;
  });
  woffDirectory.write("wOFF", 0, "latin1");
  woffDirectory.writeUInt32BE(0x00010000, 4);
  woffDirectory.writeUInt32BE(at, 8);
  woffDirectory.writeUInt16BE(tags.length, 12);
  woffDirectory.writeUInt32BE(sfnt.length, 16);
  woffDirectory.writeUInt16BE(1, 20);
  return Buffer.concat([woffDirectory, ...bodiesOut]);
}

// The stand-in's advances of the code page's 256 character codes, from its table.
function readAdvances(text) {
  const m = /\bAdvances\[256\]\s*=\s*\{([^}]*)\}/.exec(text);
  if (!m) throw new Error("no table of advances (Advances[256]) in the stand-in's file");
  const advances = m[1].replace(/\/\/[^\n]*/g, "").split(",").map((s) => s.trim()).filter(Boolean)
    .map(Number);
  if (advances.length !== 256 || advances.some((a) => !(a >= 0 && a < 64))) {
    throw new Error(`the stand-in's table has ${advances.length} advances, not 256`);
  }
  return advances;
}

if (require.main === module) {
  const [sourceFile, advancesFile, output] = process.argv.slice(2);
  const face = makeFace(readFont(fs.readFileSync(sourceFile)), readAdvances(fs.readFileSync(advancesFile, "utf8")));
  fs.writeFileSync(output, face);
  console.log(`${output}: ${face.length} bytes`);
}
