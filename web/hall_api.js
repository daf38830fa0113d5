// The requests the page makes of the hall of fame that serves it (vortanix-hall): its health,
// a ticket, a run sent, a page of a board, a run's replay. Each answer is read as the hall
// writes it (JSON; an error is { error: one line }); anything else is one line of its own.

// The largest replay the hall takes, in bytes; a larger one is not sent at all.
export const LARGEST_REPLAY = 1 << 20;

// The hall's API beside the page, wherever the page is served from.
export function hallAddress(path) {
  return new URL('api/' + path, document.baseURI).href;
}

// { status, body }: the answer's JSON; throws an Error of one line when there is none.
async function answerOf(response) {
  const type = response.headers.get('Content-Type') || '';
  if (!type.startsWith('application/json')) {
    throw new Error("its answer is not the hall's (HTTP " + response.status + ')');
  }
  let body;
  try {
    body = await response.json();
  } catch {
    throw new Error('its answer could not be read (HTTP ' + response.status + ')');
  }
  if (body === null || typeof body !== 'object') {
    throw new Error('its answer could not be read (HTTP ' + response.status + ')');
  }
  return { status: response.status, body };
}

async function ask(path, options) {
  let response;
  try {
    response = await fetch(hallAddress(path), { cache: 'no-store', ...options });
  } catch {
    throw new Error('the hall of fame could not be reached');
  }
  return answerOf(response);
}

// The hall's own line for a refusal.
function refusal({ status, body }) {
  return new Error(typeof body.error === 'string' ? body.error : 'HTTP ' + status);
}

// Whether the page's own server is a hall: its health answers as the hall's does.
export async function hallAnswers() {
  try {
    const { status, body } = await ask('health');
    return (
      status === 200 &&
      body.ok === true &&
      (body.database === 'sqlite' || body.database === 'postgresql') &&
      Number.isInteger(body.runs)
    );
  } catch {
    return false;
  }
}

// A live run's ticket: { token, seed }.
export async function askTicket() {
  const answer = await ask('tokens', { method: 'POST' });
  if (answer.status !== 201) throw refusal(answer);
  const { token, seed } = answer.body;
  if (typeof token !== 'string' || typeof seed !== 'number' || !Number.isFinite(seed)) {
    throw new Error('its answer is not a ticket');
  }
  return { token, seed };
}

// Sends a run: { entry } ({ id, board, rank, name, frames, shieldHits, madeBy }) when it is
// taken, { refused, status } (the hall's line) when it is not.
export async function sendRun(run) {
  const answer = await ask('runs', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(run),
  });
  if (answer.status === 201) return { entry: answer.body };
  return { refused: refusal(answer).message, status: answer.status };
}

function goodEntry(entry) {
  return (
    entry !== null &&
    typeof entry === 'object' &&
    ['rank', 'id', 'frames', 'shieldHits'].every((field) => Number.isInteger(entry[field])) &&
    typeof entry.name === 'string' &&
    (entry.madeBy === null || typeof entry.madeBy === 'string') &&
    typeof entry.submitted === 'string'
  );
}

// A page of a board: { total, entries } (board 'open' or 'live').
export async function readBoard(board, limit, offset) {
  const query = 'board?board=' + board + '&limit=' + limit + '&offset=' + offset;
  const answer = await ask(query);
  if (answer.status !== 200) throw refusal(answer);
  const { total, entries } = answer.body;
  if (!Number.isInteger(total) || !Array.isArray(entries) || !entries.every(goodEntry)) {
    throw new Error("the board's answer could not be read");
  }
  return { total, entries };
}

// A run's replay file, as it was sent.
export function replayAddress(id) {
  return hallAddress('runs/' + id + '/replay');
}

export async function readReplay(id) {
  let response;
  try {
    response = await fetch(replayAddress(id), { cache: 'no-store' });
  } catch {
    throw new Error('the hall of fame could not be reached');
  }
  if (!response.ok) throw refusal(await answerOf(response));
  return new Uint8Array(await response.arrayBuffer());
}
