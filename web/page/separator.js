// SPDX-License-Identifier: MIT
// The decimal separator of the browser's language: what the user types
// numbers with, as the window takes it from the desktop's regional format.
// Looked up once per language: the first number format a page makes loads
// the browser's locale data, which costs more than the rest of the start,
// so the page asks early, in a task of its own.

const separators = new Map();

// The separator, or null where the browser has no number formats (the
// form then takes its default).
export function decimalSeparator() {
  const languages = navigator.languages ? [...navigator.languages] : [];
  const key = languages.join(',');
  if (!separators.has(key)) {
    let separator = null;
    try {
      const parts = new Intl.NumberFormat(languages).formatToParts(1.5);
      separator = parts.find((part) => part.type === 'decimal')?.value ?? null;
    } catch (error) {
      // no number formats
    }
    separators.set(key, separator);
  }
  return separators.get(key);
}
