// The browser's side of the Web Audio back end (browser_audio.cpp): one AudioContext, a gain
// node for each of the music, the effects and the voice, buffers decoded by the browser from
// the files the page put in the game's file system, and sources that play them.
//
// A page may not make sound before the player's first gesture: the context starts suspended
// and every touch, click or key press asks it to resume until it runs. While the page is
// hidden the context is suspended, and resumed when it is shown, if it ran before.
//
// Module.soundStatus() tells the page's tests what the graph is doing (the context's state and
// clock, the gains, the sources playing and where in their files they started, the output's
// peak level); it changes nothing.
mergeInto(LibraryManager.library, {
  $orvaneSound: {
    ctx: null,
    gains: [],      // by bus: music, effects, voice
    output: null,   // an analyser before the speakers, for the status
    buffers: {},    // buffer number -> {data, file}
    decoding: {},   // buffer number -> file, while its decode goes on
    ended: [],      // decodes that ended: {buffer, ok, seconds, bytes, error}
    sources: {},    // source number -> {node, bus, file, loop}
    nextSource: 0,
    resumeOnShow: false,
  },

  $orvaneSoundContext__deps: ['$orvaneSound'],
  $orvaneSoundContext: function() {
    var s = orvaneSound;
    if (s.ctx) return s.ctx;
    var Context = typeof window == 'object' && (window.AudioContext || window.webkitAudioContext);
    if (!Context) return null;
    try {
      s.ctx = new Context();
    } catch (e) {
      console.error('audio: no Web Audio in this page: ' + e);
      return null;
    }
    s.output = s.ctx.createAnalyser();
    s.output.fftSize = 2048;
    s.output.connect(s.ctx.destination);
    for (var bus = 0; bus < 3; ++bus) {
      s.gains[bus] = s.ctx.createGain();
      s.gains[bus].connect(s.output);
    }
    var unlock = function() {
      if (document.visibilityState != 'hidden' && s.ctx.state != 'running' && s.ctx.state != 'closed')
        s.ctx.resume().catch(function() {});
    };
    // The events that count as a gesture for the browser's rules.
    ['pointerdown', 'pointerup', 'mousedown', 'touchend', 'click', 'keydown'].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState == 'hidden') {
        s.resumeOnShow = s.ctx.state == 'running';
        if (s.resumeOnShow) s.ctx.suspend().catch(function() {});
      } else if (s.resumeOnShow) {
        s.resumeOnShow = false;
        s.ctx.resume().catch(function() {});
      }
    });
    Module['soundStatus'] = function() {
      var samples = new Float32Array(s.output.fftSize);
      s.output.getFloatTimeDomainData(samples);
      var level = 0;
      for (var i = 0; i < samples.length; ++i) level = Math.max(level, Math.abs(samples[i]));
      var names = ['music', 'effects', 'voice'];
      var playing = [];
      for (var id in s.sources) {
        var x = s.sources[id];
        playing.push({bus: names[x.bus], file: x.file, loop: x.loop, from: x.from});
      }
      return {
        state: s.ctx.state,
        time: s.ctx.currentTime,
        gains: {music: s.gains[0].gain.value, effects: s.gains[1].gain.value,
                voice: s.gains[2].gain.value},
        playing: playing,
        level: level,
      };
    };
    return s.ctx;
  },

  orvane_sound_open__deps: ['$orvaneSoundContext'],
  orvane_sound_open: function() {
    return orvaneSoundContext() ? 1 : 0;
  },

  // Starts decoding the file at `path` into `buffer`; the outcome waits for
  // orvane_sound_next_decoded.
  orvane_sound_decode__deps: ['$orvaneSound', '$orvaneSoundContext', '$FS'],
  orvane_sound_decode: function(buffer, path) {
    var s = orvaneSound;
    var file = UTF8ToString(path);
    var fail = function(why) {
      s.ended.push({buffer: buffer, ok: false, seconds: 0, bytes: 0, error: why});
    };
    var ctx = orvaneSoundContext();
    if (!ctx) return fail('no Web Audio in this page');
    var bytes;
    try {
      bytes = FS.readFile(file);
    } catch (e) {
      return fail('no such file');
    }
    s.decoding[buffer] = file;
    // Ends once, whichever way; nothing when the buffer was let go meanwhile.
    var settle = function(decoded, error) {
      if (s.decoding[buffer] !== file) return;
      delete s.decoding[buffer];
      if (!decoded) return fail(error);
      s.buffers[buffer] = {data: decoded, file: file};
      s.ended.push({buffer: buffer, ok: true, seconds: decoded.duration,
                    bytes: decoded.length * decoded.numberOfChannels * 4, error: ''});
    };
    // decodeAudioData takes the bytes away from the array it is handed: a copy of its own.
    var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    try {
      var promise = ctx.decodeAudioData(copy, function(decoded) { settle(decoded, ''); }, function(e) {
        settle(null, e ? (e.name || 'Error') + ': ' + (e.message || e) : 'cannot decode');
      });
      if (promise && promise.catch) promise.catch(function() {});
    } catch (e) {
      settle(null, String(e));
    }
  },

  // The next decode that ended: its buffer number (0 when none), with its outcome written
  // through the pointers.
  orvane_sound_next_decoded__deps: ['$orvaneSound'],
  orvane_sound_next_decoded: function(ok, seconds, bytes, error, error_size) {
    var d = orvaneSound.ended.shift();
    if (!d) return 0;
    HEAP32[ok >> 2] = d.ok ? 1 : 0;
    HEAPF64[seconds >> 3] = d.seconds;
    HEAPF64[bytes >> 3] = d.bytes;
    stringToUTF8(d.error, error, error_size);
    return d.buffer;
  },

  orvane_sound_release__deps: ['$orvaneSound'],
  orvane_sound_release: function(buffer) {
    delete orvaneSound.buffers[buffer];
    delete orvaneSound.decoding[buffer];
  },

  // Plays `buffer` through `bus` from `offset` seconds on: a source number, or 0.
  orvane_sound_play__deps: ['$orvaneSound'],
  orvane_sound_play: function(buffer, bus, loop, offset) {
    var s = orvaneSound;
    var b = s.buffers[buffer];
    if (!s.ctx || !b || !s.gains[bus]) return 0;
    var node = s.ctx.createBufferSource();
    node.buffer = b.data;
    node.loop = !!loop;
    node.connect(s.gains[bus]);
    var id = ++s.nextSource;
    var from = Math.max(0, Math.min(offset, b.data.duration));
    s.sources[id] = {node: node, bus: bus, file: b.file, loop: !!loop, from: from};
    node.onended = function() {
      delete s.sources[id];
      node.disconnect();
    };
    try {
      node.start(0, from);
    } catch (e) {
      delete s.sources[id];
      node.disconnect();
      return 0;
    }
    return id;
  },

  orvane_sound_stop__deps: ['$orvaneSound'],
  orvane_sound_stop: function(source) {
    var x = orvaneSound.sources[source];
    if (!x) return;
    delete orvaneSound.sources[source];
    try {
      x.node.stop();
    } catch (e) {
    }
    x.node.disconnect();
  },

  orvane_sound_gain__deps: ['$orvaneSound'],
  orvane_sound_gain: function(bus, gain) {
    if (orvaneSound.gains[bus]) orvaneSound.gains[bus].gain.value = gain;
  },

  orvane_sound_running__deps: ['$orvaneSound'],
  orvane_sound_running: function() {
    return orvaneSound.ctx && orvaneSound.ctx.state == 'running' ? 1 : 0;
  },

  orvane_sound_time__deps: ['$orvaneSound'],
  orvane_sound_time: function() {
    return orvaneSound.ctx ? orvaneSound.ctx.currentTime : 0;
  },
});
