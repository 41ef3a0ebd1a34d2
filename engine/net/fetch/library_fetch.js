// The browser's side of the fetch transport (fetch_transport.cpp): one fetch per transfer, with
// the native client's bounds. The browser shows no connection of its own, so the connect
// time-out bounds the wait for the answer to begin (its status and headers); the total
// time-out bounds the whole transfer (an AbortController); the body is read as it streams in
// and the transfer aborted as soon as it passes its cap. Each transfer ends exactly once,
// through _orvane_fetch_done, unless the game let go of it first (orvane_fetch_abort).
mergeInto(LibraryManager.library, {
  $orvaneFetches: {},  // transfer number -> {controller}, while it goes on
  $orvaneFetchEnding: null,  // the outcome of the transfer whose end the game is told

  orvane_fetch_start__deps: ['$orvaneFetches', '$orvaneFetchEnding'],
  orvane_fetch_start: function(id, url, post, data, size, headers, connectMs, totalMs, maxBody) {
    var controller = typeof AbortController == 'function' ? new AbortController() : null;
    var address = UTF8ToString(url);
    var init = {method: post ? 'POST' : 'GET', headers: [], cache: 'no-store',
                credentials: 'omit', signal: controller ? controller.signal : undefined};
    UTF8ToString(headers).split('\n').forEach(function(h) {
      var colon = h.indexOf(':');
      if (colon > 0) init.headers.push([h.substring(0, colon).trim(), h.substring(colon + 1).trim()]);
    });
    if (post) init.body = HEAPU8.slice(data, data + size);
    var received = 0;
    var why = '';
    var connect = 0, total = 0;
    var stop = function(reason) {
      if (!why) why = reason;
      if (controller) controller.abort();
    };
    var end = function(answered, status, chunks) {
      clearTimeout(connect);
      clearTimeout(total);
      if (orvaneFetches[id] !== token) return;
      delete orvaneFetches[id];
      var error = answered ? '' : (why || 'no answer');
      // The game copies the outcome out while it is told (orvane_fetch_read).
      orvaneFetchEnding = {body: answered ? chunks : [], error: error};
      try {
        _orvane_fetch_done(id, answered ? 1 : 0, status, answered ? received : 0,
                           lengthBytesUTF8(error));
      } finally {
        orvaneFetchEnding = null;
      }
    };
    var token = {controller: controller};
    orvaneFetches[id] = token;
    connect = setTimeout(function() {
      stop('Connection timed out after ' + connectMs + ' milliseconds (no answer began)');
    }, connectMs);
    total = setTimeout(function() {
      stop('Operation timed out after ' + totalMs + ' milliseconds with ' + received +
           ' bytes received');
    }, totalMs);
    var status = 0;
    var chunks = [];
    var promise;
    try {
      promise = fetch(address, init);
    } catch (e) {
      promise = Promise.reject(e);
    }
    promise
        .then(function(response) {
          clearTimeout(connect);
          status = response.status;
          if (!response.body) {
            return response.arrayBuffer().then(function(bytes) {
              var all = new Uint8Array(bytes);
              if (all.length > maxBody) {
                stop('answer body larger than ' + maxBody + ' bytes; transfer stopped');
                return end(false, status, null);
              }
              received = all.length;
              end(true, status, [all]);
            });
          }
          var reader = response.body.getReader();
          var pump = function() {
            return reader.read().then(function(r) {
              if (r.done) return end(true, status, chunks);
              if (r.value.length > maxBody - received) {
                stop('answer body larger than ' + maxBody + ' bytes; transfer stopped');
                reader.cancel().catch(function() {});
                return end(false, status, null);
              }
              received += r.value.length;
              chunks.push(r.value);
              return pump();
            });
          };
          return pump();
        })
        .catch(function(e) {
          if (!why) why = 'no answer: ' + (e && e.message ? e.message : e);
          end(false, status, null);
        });
  },

  // Copies the body and the error text of the transfer whose end the game is told, into
  // room for them as orvane_fetch_done gave their sizes.
  orvane_fetch_read__deps: ['$orvaneFetchEnding'],
  orvane_fetch_read: function(body, error, error_size) {
    var e = orvaneFetchEnding;
    if (!e) return;
    var at = body;
    e.body.forEach(function(c) {
      HEAPU8.set(c, at);
      at += c.length;
    });
    stringToUTF8(e.error, error, error_size);
  },

  // The game lets go of a transfer: it is aborted and never ends through _orvane_fetch_done.
  orvane_fetch_abort__deps: ['$orvaneFetches'],
  orvane_fetch_abort: function(id) {
    var token = orvaneFetches[id];
    delete orvaneFetches[id];
    if (token && token.controller) token.controller.abort();
  },
});
