// SPDX-License-Identifier: MIT
// The page replays recorded sessions (the format of tests/support/session.h)
// as a person does them, with Playwright's keyboard and mouse, the
// clipboard and the wheel, and writes what it shows after each step in the
// states' format that session_states writes for the form, so that the two
// compare as plain text:
//   node tests/web/session_replay.mjs SESSION_FILE...
// Each session gets a page of its own, opened in the language whose decimal
// separator the session's first step names. The page's public face only:
// the inputs found by their roles and names, texts from their values,
// colours from their computed backgrounds, the focus from
// document.activeElement, the message window from the open <dialog>.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, serveSite } from './browser.mjs';

// The inputs in the order of the states, with the names a screen reader
// reads and the role each has.
export const kInputs = [
  { name: 'ShipClass', label: 'Тип корабля', role: 'combobox' },
  { name: 'Hull', label: 'Корпус', role: 'textbox' },
  { name: 'Speed', label: 'Скорость', role: 'textbox' },
  { name: 'Manoeuvrability', label: 'Маневренность', role: 'textbox' },
  { name: 'CloseHauled', label: 'Бейдевинд', role: 'textbox' },
  { name: 'Hold', label: 'Трюм', role: 'textbox' },
  { name: 'Crew1', label: 'Команда м/о, слева', role: 'textbox' },
  { name: 'Crew2', label: 'Команда м/о, справа', role: 'textbox' },
  { name: 'Calibre', label: 'Вооружение', role: 'combobox' },
];

// A language whose number format writes each separator the sessions use.
const kLanguageOf = new Map([[',', 'ru-RU'], ['.', 'en-US'], ['\u066B', 'ar-EG']]);

// --- sessions ------------------------------------------------------------------

export class SessionError extends Error {}

// A step's <text> with its escapes resolved: \\ \s \b \r \n \u{HHHH}.
export function unescapeText(written) {
  let out = '';
  for (let i = 0; i < written.length; i++) {
    if (written[i] !== '\\') {
      out += written[i];
      continue;
    }
    const escape = written[++i];
    const simple = { '\\': '\\', s: ' ', b: '\b', r: '\r', n: '\n' }[escape];
    if (simple !== undefined) {
      out += simple;
      continue;
    }
    const code = escape === 'u' ? /^\{([0-9A-Fa-f]+)\}/.exec(written.slice(i + 1)) : null;
    if (!code || Number.parseInt(code[1], 16) > 0x10ffff) throw new SessionError(`no escape in ${written}`);
    out += String.fromCodePoint(Number.parseInt(code[1], 16));
    i += code[0].length;
  }
  return out;
}

// A shown text on one line, as session_states writes it: a backslash
// doubled, Backspace, CR and LF by their letters, every other control and
// line end as \u{HHHH}; a blank stays a blank.
export function escapeShownText(text) {
  let out = '';
  for (const character of text) {
    const c = character.codePointAt(0);
    if (character === '\\') out += '\\\\';
    else if (c === 8) out += '\\b';
    else if (character === '\r') out += '\\r';
    else if (character === '\n') out += '\\n';
    else if (c < 0x20 || c === 0x7f || (c >= 0x80 && c < 0xa0) || c === 0x2028 || c === 0x2029) {
      out += `\\u{${c.toString(16).toUpperCase().padStart(4, '0')}}`;
    } else out += character;
  }
  return out;
}

function inputNamed(name, line) {
  const index = kInputs.findIndex((input) => input.name === name);
  if (index < 0) throw new SessionError(`no input named '${name}': ${line}`);
  return index;
}

export function readStep(written) {
  const line = written.replace(/[\r \t]+$/, '').replace(/^[ \t]+/, '');
  const blank = line.indexOf(' ');
  const word = blank < 0 ? line : line.slice(0, blank);
  const rest = blank < 0 ? '' : line.slice(blank + 1);
  const step = { line, kind: word };
  switch (word) {
    case 'separator':
    case 'type':
    case 'paste':
      step.text = unescapeText(rest);
      break;
    case 'click':
      step.input = inputNamed(rest, line);
      break;
    case 'wheel': {
      const [name, direction] = rest.split(' ');
      step.input = inputNamed(name, line);
      if (direction !== 'up' && direction !== 'down') throw new SessionError(`wheel turns up or down: ${line}`);
      step.notches = direction === 'down' ? 1 : -1;
      break;
    }
    case 'choose': {
      const [name, item] = rest.split(' ');
      step.input = inputNamed(name, line);
      if (!/^[0-9]+$/.test(item ?? '')) throw new SessionError(`choose needs an item number: ${line}`);
      step.item = Number(item);
      break;
    }
    case 'tab':
    case 'backtab':
    case 'clear':
    case 'ok':
      if (rest !== '') throw new SessionError(`no argument expected: ${line}`);
      break;
    default:
      throw new SessionError(`no such step: ${line}`);
  }
  return step;
}

// "tests/support/sessions/paste.session" -> "paste"
export function sessionBaseName(file) {
  const base = path.basename(file);
  const dot = base.lastIndexOf('.');
  return dot > 0 ? base.slice(0, dot) : base;
}

// A session's steps; a line that is no step is named by the session and
// its line number.
export function readSession(text, name) {
  const steps = [];
  for (const [i, line] of text.split('\n').entries()) {
    if (line.replace(/[\r \t]+$/, '') === '' || line.startsWith('#')) continue;
    try {
      steps.push(readStep(line));
    } catch (error) {
      throw new SessionError(`session ${name}, line ${i + 1}: ${error.message}`);
    }
  }
  return { name, steps };
}

// --- the page as a person sees it ----------------------------------------------

// Kept in the page from its first script on: the input the focus entered
// last, where the page gives the focus back once its message window closes.
function watchFocus() {
  document.addEventListener('focusin', (event) => {
    if (event.target instanceof HTMLInputElement) window.zmrReplayLastInput = event.target;
  }, true);
}

// What the page shows now: every line of a block but its heading.
async function shownState(page, ids) {
  const state = await page.evaluate((inputIds) => {
    const elements = inputIds.map((id) => document.getElementById(id));
    // The desktop's grey as the browser resolves it.
    const probe = document.createElement('div');
    probe.style.backgroundColor = 'GrayText';
    document.body.append(probe);
    const grey = getComputedStyle(probe).backgroundColor;
    probe.remove();
    // An input's colour is the first background painted behind its text.
    const colour = (element) => {
      for (let e = element; e; e = e.parentElement) {
        const background = getComputedStyle(e).backgroundColor;
        if (background !== 'rgba(0, 0, 0, 0)' && background !== 'transparent') {
          if (background === 'rgb(255, 255, 255)') return 'white';
          return background === grey ? 'grey' : background;
        }
      }
      return 'none';
    };
    const dialog = document.querySelector('dialog[open]');
    let focused = document.activeElement;
    if (dialog && dialog.contains(focused)) focused = window.zmrReplayLastInput ?? null;
    const rating = document.querySelector('[role="status"][aria-label="Рейтинг"], output[aria-label="Рейтинг"]');
    let shownWindow = null;
    if (dialog) {
      const text = document.getElementById(dialog.getAttribute('aria-describedby'));
      shownWindow = { error: dialog.classList.contains('error'), text: text ? text.textContent : '' };
    }
    return {
      texts: elements.map((e) => e.value),
      colours: elements.map(colour),
      rating: rating ? rating.textContent : '(no rating)',
      focus: elements.indexOf(focused),
      window: shownWindow,
    };
  }, ids);
  let block = '';
  kInputs.forEach((input, i) => { block += `text ${input.name} [${escapeShownText(state.texts[i])}]\n`; });
  kInputs.forEach((input, i) => { block += `colour ${input.name} ${state.colours[i]}\n`; });
  block += `rating [${escapeShownText(state.rating)}]\n`;
  block += `focus ${state.focus >= 0 ? kInputs[state.focus].name : 'none'}\n`;
  if (!state.window) block += 'window main\n';
  else block += `window ${state.window.error ? 'error' : 'message'} [${escapeShownText(state.window.text)}]\n`;
  return block;
}

const dialogOpen = (page) => page.evaluate(() => document.querySelector('dialog[open]') !== null);

// What the page has still to do after an event it takes a moment later: a
// frame or two. (A key's or a click's events are handled when Playwright's
// call returns, but not always all that follows them.)
const settle = (page) => page.evaluate(() => new Promise((resolve) => {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)));
}));

// The keys that type a control code; any other character is typed as it is.
function keyFor(character) {
  const c = character.codePointAt(0);
  const named = { 8: 'Backspace', 9: 'Tab', 10: 'Control+Enter', 13: 'Enter', 27: 'Escape', 127: 'Control+Backspace' }[c];
  if (named) return named;
  if (c >= 1 && c <= 26) return `Control+Key${String.fromCharCode(64 + c)}`;
  return null;
}

async function languageFor(separator) {
  const language = kLanguageOf.get(separator);
  if (!language) throw new SessionError(`no language here writes the separator ${JSON.stringify(separator)}`);
  return language;
}

class PageSession {
  constructor(page, elements, ids) {
    this.page = page;
    this.elements = elements;
    this.ids = ids;
  }

  async box(index) {
    return this.elements[index].evaluateHandle((e) => e.closest('.box') ?? e.parentElement);
  }

  async take(step) {
    const { page } = this;
    switch (step.kind) {
      case 'separator': {
        // The browser's languages change, and it says so, as when its
        // user picks another.
        const language = await languageFor(step.text);
        await page.evaluate((languages) => {
          Object.defineProperty(navigator, 'languages', { get: () => languages, configurable: true });
          Object.defineProperty(navigator, 'language', { get: () => languages[0], configurable: true });
          window.dispatchEvent(new Event('languagechange'));
        }, [language]);
        break;
      }
      case 'tab':
        await page.keyboard.press('Tab');
        break;
      case 'backtab':
        await page.keyboard.press('Shift+Tab');
        break;
      case 'click': {
        const box = await this.elements[step.input].boundingBox();
        await page.mouse.click(box.x + box.width - 2, box.y + box.height / 2);
        break;
      }
      case 'type':
        for (const character of step.text) {
          // The keys after one that opens a window would go to that window.
          if (await dialogOpen(page)) break;
          const key = keyFor(character);
          if (key) await page.keyboard.press(key);
          else await page.keyboard.type(character);
        }
        break;
      case 'paste':
        await page.evaluate((text) => navigator.clipboard.writeText(text), step.text);
        // The keyboard's paste: Ctrl+V types a control code every input drops.
        await page.keyboard.press('Shift+Insert');
        break;
      case 'wheel': {
        const box = await this.elements[step.input].boundingBox();
        await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
        await page.mouse.wheel(0, step.notches * 100);
        // The wheel's event reaches the page's script a moment later.
        await settle(page);
        break;
      }
      case 'choose': {
        // The arrow button at the box's right end, inside its frame; then
        // the item in the list that opens.
        const outer = await (await this.box(step.input)).asElement().boundingBox();
        await page.mouse.click(outer.x + outer.width - 10, outer.y + outer.height / 2);
        const list = page.getByRole('listbox', { name: kInputs[step.input].label, exact: true });
        if (await list.isVisible()) await list.getByRole('option').nth(step.item).click();
        break;
      }
      case 'clear':
        await page.getByRole('button', { name: 'Очистить', exact: true }).click();
        break;
      case 'ok':
        await page.keyboard.press('Enter');
        break;
      default:
        throw new SessionError(`no such step: ${step.line}`);
    }
    // Under load a focus change was now and then read before the page had
    // coloured the input it entered.
    await settle(page);
  }
}

// What the states say of a step the page could not carry out, or of a page
// that did not start (step 0), in place of the step's block: the session
// goes no further, the others go on, and what was shown before stays.
export const kStepFailed = 'the page failed the step: ';

// Each session in a page of its own, freshly loaded, in a browser context
// of the session's opening language (one for all sessions that open in
// it: the browser's caches spare each page a second or two); the states of
// all, in one text.
export async function replaySessions(browser, url, files) {
  const sessions = files.map((file) => readSession(readFileSync(file, 'utf8'), sessionBaseName(file)));
  const contexts = new Map();
  const contextFor = async (language) => {
    if (!contexts.has(language)) {
      const context = await browser.newContext({ locale: language });
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
      await context.addInitScript(watchFocus);
      contexts.set(language, context);
    }
    return contexts.get(language);
  };
  let out = '';
  try {
    for (const session of sessions) {
      out += `session ${session.name}\n`;
      let heading = 'step 0';
      let page = null;
      try {
        const opening = session.steps[0]?.kind === 'separator' ? session.steps[0].text : ',';
        page = await (await contextFor(await languageFor(opening))).newPage();
        await page.goto(url);
        await page.waitForSelector('.calculator[data-ready="true"]');
        const elements = kInputs.map((input) => page.getByRole(input.role, { name: input.label, exact: true }));
        const ids = await Promise.all(elements.map((element) => element.evaluate((e) => e.id)));
        const replay = new PageSession(page, elements, ids);
        out += `${heading}\n${await shownState(page, ids)}`;
        for (const [i, step] of session.steps.entries()) {
          heading = `step ${i + 1} ${step.line}`;
          if (!(i === 0 && step.kind === 'separator')) await replay.take(step);
          out += `${heading}\n${await shownState(page, ids)}`;
        }
      } catch (error) {
        const message = String(error?.message ?? error).split('\n')[0];
        out += `${heading}\n${kStepFailed}session ${session.name}, ${heading}: ${message}\n`;
      } finally {
        await page?.close();
      }
    }
  } finally {
    for (const context of contexts.values()) await context.close();
  }
  return out;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const files = process.argv.slice(2);
  if (files.length === 0) {
    process.stderr.write('usage: node session_replay.mjs SESSION_FILE...\n');
    process.exit(2);
  }
  const browser = await launch();
  const server = await serveSite();
  try {
    const states = await replaySessions(browser, server.url, files);
    process.stdout.write(states);
    if (states.includes(kStepFailed)) process.exitCode = 1;
  } finally {
    await browser.close();
    await server.close();
  }
}
