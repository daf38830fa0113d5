// A button made by the page for a list's entry (best wins, the hall's boards).

export function pageButton(label, title, action) {
  const made = document.createElement('button');
  made.type = 'button';
  made.textContent = label;
  made.title = title;
  // A click never gives a control the focus (Space and Enter stay the game's).
  made.addEventListener('mousedown', (event) => event.preventDefault());
  made.addEventListener('click', action);
  return made;
}
