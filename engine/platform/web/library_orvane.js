// The page's side of the web platform (engine/platform/web): the trace to the console, the
// host object, and the page's events as the game's input. Linked with --js-library; a back end
// with JavaScript of its own (sound, fetch) brings its own library beside this one.
mergeInto(LibraryManager.library, {
  // One trace line ("channel: text") to the console, as the native runner writes it, and to
  // the page's listener (Module.onTrace) when it has one.
  orvane_trace_line: function(line) {
    var text = UTF8ToString(line);
    console.log(text);
    if (typeof Module['onTrace'] == 'function') Module['onTrace'](text);
  },

  // The page's handling of a host call (window.orvaneHost[method]), when it has one; whatever
  // it throws stays in the page.
  orvane_host_call: function(method) {
    var host = typeof window == 'object' ? window['orvaneHost'] : null;
    var name = UTF8ToString(method);
    if (!host || typeof host[name] != 'function') return;
    try {
      host[name]();
    } catch (e) {
      console.error('orvaneHost.' + name + ' failed: ' + e);
    }
  },

  // The end of a script the page plays (the demo): `error` is empty when it played to its end.
  orvane_script_ended: function(error) {
    var text = UTF8ToString(error);
    if (text) console.error('demo: ' + text);
    else console.info('demo: played to its end');
    if (typeof Module['onScriptEnd'] == 'function') Module['onScriptEnd'](text);
  },

  // Listens to the page for the game: pointers on the canvas as touches (the mouse and each
  // finger a touch id of its own, the smallest free one, as a phone numbers fingers), in
  // drawing-buffer pixels from the top-left corner; Escape, Backspace and the browser's back
  // navigation as the back key (a history entry of the page's own takes the navigation, so
  // the page stays on its address); the page hidden and shown; the WebGL context lost and
  // restored.
  orvane_listen__deps: ['$orvaneListen'],
  orvane_listen: function(selector) {
    orvaneListen(document.querySelector(UTF8ToString(selector)));
  },
  $orvaneListen: function(canvas) {
    var ids = {};  // pointerId -> touch id
    var idOf = function(pointer) {
      var used = {};
      for (var p in ids) used[ids[p]] = true;
      var id = 0;
      while (used[id]) ++id;
      return ids[pointer] = id;
    };
    var touch = function(phase, e) {
      var r = canvas.getBoundingClientRect();
      var x = r.width > 0 ? (e.clientX - r.left) * canvas.width / r.width : 0;
      var y = r.height > 0 ? (e.clientY - r.top) * canvas.height / r.height : 0;
      _orvane_pointer(phase, ids[e.pointerId], x, y);
    };
    canvas.addEventListener('pointerdown', function(e) {
      if (e.pointerId in ids) return;
      if (e.pointerType == 'mouse' && e.button != 0) return;
      idOf(e.pointerId);
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (err) {
      }
      e.preventDefault();
      touch(0, e);
    });
    canvas.addEventListener('pointermove', function(e) {
      if (!(e.pointerId in ids)) return;
      e.preventDefault();
      touch(1, e);
    });
    var end = function(phase) {
      return function(e) {
        if (!(e.pointerId in ids)) return;
        e.preventDefault();
        touch(phase, e);
        delete ids[e.pointerId];
      };
    };
    canvas.addEventListener('pointerup', end(2));
    canvas.addEventListener('pointercancel', end(3));
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });

    window.addEventListener('keydown', function(e) {
      if (e.key != 'Escape' && e.key != 'Backspace') return;
      e.preventDefault();
      if (!e.repeat) _orvane_back();
    });
    var state = {orvane: 'game'};
    if (!history.state || history.state.orvane != 'game') history.pushState(state, '');
    window.addEventListener('popstate', function() {
      _orvane_back();
      history.pushState(state, '');
    });

    document.addEventListener('visibilitychange', function() {
      _orvane_visibility(document.visibilityState == 'hidden' ? 1 : 0);
    });
    canvas.addEventListener('webglcontextlost', function(e) {
      e.preventDefault();  // without it the browser never restores the context
      _orvane_context_lost();
    });
    canvas.addEventListener('webglcontextrestored', function() {
      _orvane_context_restored();
    });
  },
});
