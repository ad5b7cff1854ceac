// The program's warning beep: a short Web Audio tone and a flash of the caption.
// Owns: beep (and its audio context and count).
// Uses: program.js (caption).

// The audio context is made at the first beep (making one takes long enough to be felt in a
// key's answer); a beep comes in answer to a key or a click, which lets it sound.
let audio = null;
// The beeps given, for the page's checks (the flash is soon gone).
let beepsGiven = 0;
function tone() {
  const now = audio.currentTime;
  const oscillator = audio.createOscillator();
  const gain = audio.createGain();
  oscillator.type = "triangle";
  oscillator.frequency.value = 660;
  gain.gain.setValueAtTime(0.2, now);
  gain.gain.exponentialRampToValueAtTime(0.001, now + 0.15);
  oscillator.connect(gain).connect(audio.destination);
  oscillator.start(now);
  oscillator.stop(now + 0.16);
}
function beep() {
  document.body.dataset.beepsGiven = String(++beepsGiven);
  caption.classList.add("flash");
  setTimeout(() => caption.classList.remove("flash"), 150);
  if (!audio && window.AudioContext) {
    try { audio = new AudioContext(); } catch (_) { audio = null; }
  }
  if (!audio) return;
  if (audio.state === "running") tone();
  else audio.resume().then(tone, () => {});
}
