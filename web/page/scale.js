// SPDX-License-Identifier: MIT
// The window's factor. The inlined style draws the window at it from the
// first paint (index.html: --u, one window pixel, is 1px where a pointer
// aims, and on a touch screen as much as fills the viewport, whole where
// the screen has fewer than two pixels to a CSS pixel); the page only reads
// it back, for whoever asks (data-scale).
export function watchScale(root, description) {
  const frame = root.querySelector('.window-frame');
  const width = description.client.width;
  const measure = () => {
    const drawn = frame.getBoundingClientRect().width;
    if (drawn > 0) root.dataset.scale = String(drawn / width);
  };
  window.addEventListener('resize', measure);
  measure();
}
