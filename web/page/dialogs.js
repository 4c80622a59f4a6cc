// SPDX-License-Identifier: MIT
// The message and the error windows: modal <dialog>s titled as the window's
// own, the error with its icon; Enter and Escape close them. A message that
// comes while one is open waits its turn.
// The focus comes back to the input that had it by the browser's own hand:
// closing a modal <dialog> focuses the element that had the focus when it
// opened, at once and wherever the focus is then. The form hears that as an
// entry into the input it entered last, which is no new entry.
export class Dialogs {
  constructor(root, description) {
    this.dialog = root.querySelector('dialog.message-window');
    this.text = this.dialog.querySelector('.message-text');
    this.errorLanguage = description.errorLanguage;
    this.waiting = [];
    this.dialog.addEventListener('close', () => this.next());
  }

  showMessage(text) { this.show(text, false); }
  showError(text) { this.show(text, true); }

  show(text, error) {
    this.waiting.push({ text, error });
    if (!this.dialog.open) this.next();
  }

  next() {
    const next = this.waiting.shift();
    if (!next) return;
    this.dialog.classList.toggle('error', next.error);
    // The error's text is the model's, in its language, not the page's.
    if (next.error) this.text.lang = this.errorLanguage;
    else this.text.removeAttribute('lang');
    this.text.textContent = next.text;
    this.dialog.showModal();
    this.dialog.querySelector('button').focus();
  }
}
