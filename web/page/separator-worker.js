// SPDX-License-Identifier: MIT
// The decimal separator of the languages the page sends (separator.js),
// looked up off the page's thread.
'use strict';
self.onmessage = (event) => {
  let separator = null;
  try {
    const parts = new Intl.NumberFormat(event.data).formatToParts(1.5);
    separator = parts.find((part) => part.type === 'decimal')?.value ?? null;
  } catch (error) {
    // no number formats
  }
  self.postMessage(separator);
};
