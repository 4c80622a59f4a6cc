// SPDX-License-Identifier: MIT
// The message and the error windows: modal <dialog>s titled as the window's
// own, the error with its icon; Enter and Escape close them, and the focus
// comes back to the input that had it, as after a message window: no new
// entry. A message that comes while one is open waits its turn.
export class Dialogs {
  // `giveBack(element)` returns the focus to an input.
  constructor(root, description, giveBack) {
    this.dialog = root.querySelector('dialog.message-window');
    this.text = this.dialog.querySelector('.message-text');
    this.errorLanguage = description.errorLanguage;
    this.giveBack = giveBack;
    this.waiting = [];
    this.focusBefore = null;
    this.dialog.addEventListener('close', () => this.closed());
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
    this.focusBefore = document.activeElement;
    this.dialog.classList.toggle('error', next.error);
    // The error's text is the model's, in its language, not the page's.
    if (next.error) this.text.lang = this.errorLanguage;
    else this.text.removeAttribute('lang');
    this.text.textContent = next.text;
    this.dialog.showModal();
    this.dialog.querySelector('button').focus();
  }

  closed() {
    if (this.waiting.length > 0) {
      this.next();
      return;
    }
    const back = this.focusBefore;
    this.focusBefore = null;
    if (back && back.isConnected) this.giveBack(back);
  }
}
