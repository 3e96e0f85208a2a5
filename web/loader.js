// Starts the game in the page: checks for WebGL 2, shows the download's
// progress, puts the saved progress back from local storage, and runs the
// game with a data folder that the game keeps there (see WebFolderSync.cpp).
(function () {
  "use strict";
  const saveFolder = "/save"; // the game's own data folder in a browser (WebDataFolder.cpp)
  const savePrefix = "sniper-save:";
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("fill");
  const bar = document.getElementById("bar");
  const status = document.getElementById("status");

  function showProblem(text) {
    document.getElementById("loading").hidden = true;
    document.getElementById("message").textContent = text;
    document.getElementById("problem").hidden = false;
  }

  function showProgress(fraction, text) {
    const percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + "%";
    bar.setAttribute("aria-valuenow", String(percent));
    status.textContent = text;
  }

  if (!document.createElement("canvas").getContext("webgl2")) {
    showProblem("This game needs WebGL 2, which this browser does not offer or has turned off. " +
                "A recent Chrome, Firefox, Safari or Edge runs it; where one does not, " +
                "look for hardware acceleration in its settings.");
    return;
  }

  // The browser starts sound only after a gesture: every audio context made
  // is kept here, to be resumed by the first tap or key.
  const audioContexts = [];
  for (const name of ["AudioContext", "webkitAudioContext"]) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = function (...args) {
      const context = new Original(...args);
      audioContexts.push(context);
      return context;
    };
    window[name].prototype = Original.prototype;
  }

  // The first touch also asks for the whole screen, turned landscape; a
  // mouse click leaves the window as it is (the game locks the pointer).
  let firstGesture = true;
  function onGesture(event) {
    for (const context of audioContexts) {
      if (context.state === "suspended") context.resume();
    }
    if (!firstGesture) return;
    firstGesture = false;
    const touch = event.type === "touchend" || event.pointerType === "touch";
    const page = document.documentElement;
    if (touch && page.requestFullscreen && !document.fullscreenElement) {
      page.requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock("landscape") : null)
        .catch(() => {});
    }
  }
  for (const type of ["touchend", "pointerup", "keydown"]) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  }

  // Puts every file kept in local storage back where the game wrote it.
  function restoreSaves(FS) {
    FS.mkdirTree(saveFolder);
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (!key.startsWith(savePrefix)) continue;
      const path = key.slice(savePrefix.length);
      const text = localStorage.getItem(key);
      const bytes = new Uint8Array(text.length);
      for (let j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j) & 0xff;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")) || "/");
      FS.writeFile(path, bytes);
    }
  }

  // The address may choose the start, as the desktop's command line does:
  // ?scene=GamePlay&level=1&seed=7.
  function gameArguments() {
    const query = new URLSearchParams(location.search);
    const args = ["--scenes", "/scenes"];
    for (const name of ["scene", "level", "seed", "ads"]) {
      const value = query.get(name);
      if (value !== null) args.push("--" + name, value);
    }
    return args;
  }

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    setStatus: (text) => {
      const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (counts) showProgress(Number(counts[1]) / Number(counts[2]), "Loading…");
    },
    preRun: [() => restoreSaves(window.Module.FS)],
    onRuntimeInitialized: () => {
      showProgress(1, "Starting…");
      document.getElementById("loading").hidden = true;
      canvas.focus();
      window.Module.callMain(window.Module.arguments);
    },
    onFirstFrame: () => { window.sniperFirstFrame = performance.now(); },
    onGameEnded: () => showProblem("Thanks for playing. Reload the page to play again."),
    onAbort: (what) => showProblem("The game stopped: " + what + ". Reloading the page starts it again."),
  };

  function load(src) {
    const script = document.createElement("script");
    script.src = src;
    script.async = false;
    script.onerror = () => showProblem("Could not load " + src + ". Check the connection and reload the page.");
    document.body.appendChild(script);
  }
  load("sniper-data.js");
  load("sniper.js");
})();
