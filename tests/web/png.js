// PNG pictures as pixels, for comparing what the page drew with the native program's
// pictures: 8-bit, non-interlaced grey, RGB and RGBA (what the game and the browser write).
'use strict';
const zlib = require('zlib');

function decode(bytes) {
  if (bytes.subarray(0, 8).toString('binary') != '\x89PNG\r\n\x1a\n') throw new Error('not a PNG');
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const kind = bytes.subarray(pos + 4, pos + 8).toString('binary');
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    pos += 12 + length;
    if (kind == 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = {0: 1, 2: 3, 4: 2, 6: 4}[body[9]];
      if (body[8] != 8 || body[12] != 0 || !channels) throw new Error('only 8-bit non-interlaced');
    } else if (kind == 'IDAT') {
      idat.push(body);
    } else if (kind == 'IEND') {
      break;
    }
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const data = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? data[y * stride + x - channels] : 0;
      const b = y > 0 ? data[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? data[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter == 1) v += a;
      else if (filter == 2) v += b;
      else if (filter == 3) v += (a + b) >> 1;
      else if (filter == 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      data[y * stride + x] = v & 255;
    }
  }
  return {width, height, channels, data};
}

// How two pictures of one size differ in colour: the largest difference of a channel and how
// many pixels differ by more than `tolerance` in some channel (alpha is not compared).
function compare(a, b, tolerance) {
  if (a.width != b.width || a.height != b.height)
    return {size: false, max: 255, over: a.width * a.height};
  let max = 0, over = 0;
  const colours = Math.min(a.channels, b.channels, 3);
  for (let i = 0; i < a.width * a.height; ++i) {
    let worst = 0;
    for (let c = 0; c < colours; ++c)
      worst = Math.max(worst, Math.abs(a.data[i * a.channels + c] - b.data[i * b.channels + c]));
    if (worst > tolerance) ++over;
    if (worst > max) max = worst;
  }
  return {size: true, max, over};
}

module.exports = {decode, compare};
