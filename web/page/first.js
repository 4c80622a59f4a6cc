// SPDX-License-Identifier: MIT
// The page's first script, inlined into index.html by web/write_page.mjs:
// until the picture, the window's largest part, is on the screen, the page
// fetches and runs nothing of its own, so that a slow network and a slow
// processor give the window first. Then it asks for the module and runs the
// page's script (calculator-page.js), which compiles the module as it
// streams in.
//
// The browser says when it has presented the picture (its largest paint);
// where it cannot, the frame after the picture's arrival. A hidden page
// paints nothing; a picture that fails, or that neither comes nor is
// reported within kPictureWaitAtMost, holds the calculator back no longer.
(() => {
  'use strict';
  const kPictureWaitAtMost = 3000;  // ms

  function windowDrawn() {
    const picture = document.querySelector('.picture');
    return new Promise((resolve) => {
      let observer = null;
      const drawn = () => {
        observer?.disconnect();
        resolve();
      };
      if (!picture || document.visibilityState === 'hidden') {
        drawn();
        return;
      }
      if (picture.complete && picture.naturalWidth === 0) {
        drawn();  // it failed before this script ran
        return;
      }
      setTimeout(drawn, kPictureWaitAtMost);
      document.addEventListener('visibilitychange', drawn, { once: true });
      picture.addEventListener('error', drawn, { once: true });
      if (PerformanceObserver.supportedEntryTypes?.includes('largest-contentful-paint')) {
        observer = new PerformanceObserver((list) => {
          if (list.getEntries().some((entry) => entry.element === picture)) drawn();
        });
        observer.observe({ type: 'largest-contentful-paint', buffered: true });
        return;
      }
      const arrived = () => requestAnimationFrame(() => setTimeout(drawn, 0));
      if (picture.complete) arrived();
      else picture.addEventListener('load', arrived, { once: true });
    });
  }

  // What follows runs in a task of its own; not a timer's, which nested
  // ones delay by 4 ms each.
  function nextTask() {
    if (globalThis.scheduler?.yield) return globalThis.scheduler.yield();
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });
  }

  // The module's bytes handed to its compile in parts of kPart, each in a
  // task of its own: the compile decodes what it is handed on the page's
  // thread, and a fast network hands over the whole module at once.
  const kPart = 32 * 1024;
  function inParts(response) {
    if (!response.ok || !response.body || typeof TransformStream !== 'function') return response;
    const parts = new TransformStream({
      async transform(chunk, controller) {
        for (let at = 0; at < chunk.length; at += kPart) {
          controller.enqueue(chunk.subarray(at, at + kPart));
          await nextTask();
        }
      },
    });
    return new Response(response.body.pipeThrough(parts), { headers: { 'Content-Type': 'application/wasm' } });
  }

  windowDrawn().then(() => {
    // The module first, the largest request: compiled as its bytes arrive,
    // each part in a short task as it comes, while the page's script is
    // fetched. The page's script takes the compiled module over and reports
    // its failure. A page opened from a file fetches nothing: its script
    // compiles the module from zmr-calculate-files.js.
    if (location.protocol !== 'file:' && typeof WebAssembly === 'object') {
      const response = fetch('zmr-calculate.wasm', { credentials: 'same-origin' }).then(inParts);
      self.zmrCalculateModule = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
        : response.then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
      self.zmrCalculateModule.catch(() => {});
    }
    const script = document.createElement('script');
    script.src = 'calculator-page.js';
    document.head.append(script);
  });
})();
