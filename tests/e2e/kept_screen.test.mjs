// Browser test of a command's «Номер экрана» past a lowered count of trend groups, on a КОРДА-46.Т
// document in the real program: the command keeps its group (looking at it changes nothing), the
// page marks it as not in the list, the check names it; the count raised again, it shows plainly.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { editorWindow, openModule, saveDocument, savedAgain, settled, skipUnlessReady } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

let session;
let page;
let w;

before(async () => {
  session = await openModule('ordik-kept-screen-e2e-', 'korda46t');
  page = session.page;
  w = editorWindow(page);
});

after(async () => {
  await session?.close();
});

const validation = () => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });

async function setGroupCount(n) {
  await w.show('trends_groups');
  const count = w.tab('trends_groups').locator('.nav input[name="group_count"]');
  await count.click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type(String(n));
  await page.keyboard.press('Tab');
  await settled(page);
  await w.until(async () => (await count.inputValue()) === String(n), `${n} groups`);
}

test('a command on «Группа трендов 3» past a lowered count keeps it and shows it as not in the list', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await w.header('params').waitFor();
  const file = await saveDocument(page, session.docs, 'kept-screen');
  await setGroupCount(3);
  await w.show('commands');
  const commands = w.tab('commands');
  await w.pick(commands, 0, 'Команда с001');
  await w.setEnabled(commands, true);
  await w.chooseAndWait(w.named(commands, 'event_type'), 3);
  await w.chooseAndWait(w.named(commands, 'detail_scr_type'), 1);
  const screen = w.named(commands, 'scr_ev_num');
  await w.chooseAndWait(screen, 2);
  const caption = () => screen.locator(':scope > caption').textContent();
  assert.equal((await caption()).trim(), 'Группа трендов 3');
  const kept = await savedAgain(page, file);

  await setGroupCount(2);
  await w.show('commands');
  await w.pick(commands, 1, 'Команда с002');
  await w.pick(commands, 0, 'Команда с001');
  await w.until(async () => (await caption()).trim() === 'Группа трендов 3 (нет в списке)',
    async () => `«Номер экрана» shows ${await caption()}`);
  await w.screenshot('kept-screen-past.png');
  // Looked at, the command keeps its group.
  await w.pick(commands, 1, 'Команда с002');
  const written = await savedAgain(page, file);
  const commandsOf = text => text.match(/<commands[\s\S]*?<\/commands>/)?.[0];
  assert.ok(commandsOf(kept));
  assert.equal(commandsOf(written), commandsOf(kept), 'the commands stay as they were');
  await page.keyboard.press('F2');
  await validation().locator('.row', { hasText: 'Номер экрана' }).first().waitFor();
  await page.keyboard.press('Escape');
  await validation().waitFor({ state: 'detached' });

  await setGroupCount(3);
  await w.show('commands');
  await w.pick(commands, 0, 'Команда с001');
  await w.until(async () => (await caption()).trim() === 'Группа трендов 3', async () => `«Номер экрана» shows ${await caption()}`);
});
