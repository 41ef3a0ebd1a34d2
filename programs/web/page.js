// The page around the game (index.html): it places the canvas, puts the game's files where the
// game reads them, keeps the writable folder in the browser's IndexedDB, offers the finished
// burger's picture for download, and installs the service worker that makes the page play
// offline. The game itself is orvane.js and orvane.wasm, which read the `Module` below.
'use strict';

(function() {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var download = document.getElementById('download');
  var demo = new URLSearchParams(location.search).has('demo');
  // The writable folder, kept in IndexedDB, and the folder of the demo's pictures, which is
  // not (web_main.cpp).
  var data = '/data';
  // Room below the canvas for the download button (CSS pixels), kept whether it shows or not,
  // so that the game's frame does not change size when it comes.
  var buttonRoom = 60;

  // What orvane.js reads when it loads; the functions it names are below.
  var Module = window.Module = {
    canvas: canvas,
    preRun: [mountData, loadAssets],
    onRuntimeInitialized: function() { status.hidden = true; },
    onTrace: onTrace,
    print: function(text) { console.log(text); },
    printErr: function(text) { console.error(text); },
  };

  // The largest 3:4 portrait box that fits the window above the button's room, in its middle;
  // its drawing buffer has the device's pixels.
  function layout() {
    var width = window.innerWidth;
    var height = Math.max(0, window.innerHeight - buttonRoom);
    var boxWidth = Math.min(width, height * 3 / 4);
    var boxHeight = boxWidth * 4 / 3;
    canvas.style.width = boxWidth + 'px';
    canvas.style.height = boxHeight + 'px';
    canvas.style.left = (width - boxWidth) / 2 + 'px';
    canvas.style.top = (height - boxHeight) / 2 + 'px';
    var ratio = window.devicePixelRatio || 1;
    var pixelsWide = Math.max(1, Math.round(boxWidth * ratio));
    var pixelsHigh = Math.max(1, Math.round(boxHeight * ratio));
    if (canvas.width == pixelsWide && canvas.height == pixelsHigh) return;
    canvas.width = pixelsWide;
    canvas.height = pixelsHigh;
    if (Module['calledRun']) Module['_orvane_resized'](pixelsWide, pixelsHigh);
  }
  window.addEventListener('resize', layout);
  layout();

  // The game's files (assets.json lists them) into the game's file system. A file the server
  // does not have is left out: the game says so in its trace when it needs it, and goes on.
  function loadAssets() {
    var FS = Module['FS'];
    FS.mkdirTree('/assets');
    Module['addRunDependency']('assets');
    fetch('assets.json')
        .then(function(r) { return r.ok ? r.json() : []; })
        .catch(function() { return []; })
        .then(function(names) {
          return Promise.all(names.map(function(name) {
            return fetch('assets/' + name)
                .then(function(r) { return r.ok ? r.arrayBuffer() : null; })
                .catch(function() { return null; })
                .then(function(bytes) {
                  if (!bytes) return;
                  var path = '/assets/' + name;
                  FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
                  FS.writeFile(path, new Uint8Array(bytes));
                });
          }));
        })
        .then(function() { Module['removeRunDependency']('assets'); });
  }

  // The kept writable folder comes back from IndexedDB before the game starts, and goes back
  // into it whenever the game may have written to it.
  var syncing = false;
  var syncAgain = false;
  function keepData() {
    if (!Module['calledRun']) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module['FS'].syncfs(false, function(error) {
      syncing = false;
      if (error) console.error('page: the writable folder cannot be kept: ' + error);
      if (syncAgain) {
        syncAgain = false;
        keepData();
      }
    });
  }
  function mountData() {
    var FS = Module['FS'];
    FS.mkdirTree(data);
    if (demo) FS.mkdirTree('/demo');
    FS.mount(FS.filesystems.IDBFS, {}, data);
    Module['addRunDependency']('data');
    FS.syncfs(true, function(error) {
      if (error) console.error('page: the kept writable folder cannot be read: ' + error);
      Module['removeRunDependency']('data');
    });
  }
  setInterval(keepData, 1000);
  document.addEventListener('visibilitychange', keepData);
  window.addEventListener('pagehide', keepData);

  // The eating view (the done press traces the full-screen ad call in step 4) offers the
  // picture the done press saved; any new scene takes the offer away.
  var scene = '';
  function showDownload(show) { download.hidden = !show; }
  function onTrace(line) {
    if (line.lastIndexOf('scene: ', 0) == 0) {
      scene = line.substring(7);
      showDownload(false);
    } else if (line == 'host: showInterstitialAd' && scene == 'burgerscene4') {
      showDownload(true);
      keepData();
    }
  }
  download.addEventListener('click', function() {
    var bytes;
    try {
      bytes = Module['FS'].readFile(data + '/screenshot.png');
    } catch (e) {
      console.error('page: no picture to download: ' + e);
      return;
    }
    var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    var link = document.createElement('a');
    link.href = url;
    link.download = 'screenshot.png';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
  });


  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function(e) {
      console.error('page: no offline play: ' + e);
    });
  }
})();
