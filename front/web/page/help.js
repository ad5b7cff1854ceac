// The help page over the window, opened when the program asks for a topic, with a link that
// opens it in a new tab; Escape or its Close button gives the keys back to the window.
// Owns: helpOpen, openHelp, closeHelp.
// Uses: program.js ($), focus.js (focusKeys).

let helpOpen = false;

const helpHtml = $("help-page").textContent;
let helpUrl = null;
function openHelp(file) {
  const topic = file.indexOf("::/") >= 0 ? file.slice(file.indexOf("::/") + 3) : "Home.html";
  // The frame is made at the first help: an empty one would cost the page's start a document.
  let frame = $("help-frame");
  if (!frame) {
    frame = document.createElement("iframe");
    frame.id = "help-frame";
    frame.title = "Vantrel help";
    frame.addEventListener("load", () => {
      if (frame.contentDocument) {
        frame.contentDocument.addEventListener("keydown", (e) => { if (e.key === "Escape") closeHelp(); });
      }
    });
    $("help").appendChild(frame);
  }
  if (topic.toLowerCase() === "home.html") {
    frame.srcdoc = helpHtml;
  } else {
    frame.srcdoc = "<p>The help has no page " + topic.replace(/[<&]/g, "") + ".</p>";
  }
  if (!helpUrl) helpUrl = URL.createObjectURL(new Blob([helpHtml], { type: "text/html" }));
  $("help-tab").href = helpUrl;
  $("help").hidden = false;
  helpOpen = true;
  document.body.dataset.help = file;
  $("help-close").focus();
}
function closeHelp() {
  $("help").hidden = true;
  helpOpen = false;
  focusKeys();
}
$("help-close").addEventListener("click", closeHelp);
$("help").addEventListener("keydown", (e) => { if (e.key === "Escape") closeHelp(); });
