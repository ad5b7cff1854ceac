// The window's size on the page: in the middle of the browser's window at its own size
// (page.css), and on a narrow browser window (a phone held upright) scaled to fill its width, so
// that each control is large enough to tap. The scale is a transform of the window's element,
// through which input.js maps the pointer back to the window's pixels.
// Owns: fitWindow.
// Uses: program.js (windowElement).

// Below this width the window is scaled, with this margin on each side.
const NarrowWidth = 480, NarrowMargin = 4;
function fitWindow() {
  const width = document.documentElement.clientWidth;
  // The window's own width, which the transform leaves alone; none while it is hidden.
  const own = windowElement.offsetWidth;
  const narrow = width < NarrowWidth && own > 0;
  const root = document.documentElement;
  root.classList.toggle("narrow", narrow);
  if (narrow) root.style.setProperty("--window-scale", String((width - 2 * NarrowMargin) / own));
}
// Before the first paint, where the page is narrow: a wide one needs no layout for it here.
if (window.innerWidth < NarrowWidth) fitWindow();
window.addEventListener("resize", fitWindow);
