// SPDX-License-Identifier: GPL-3.0-or-later
// Kivra modern gallery: keys, swipes and the slideshow. The pages work
// without it; every address comes from the page's own data attributes, so
// nothing is fetched and file:// works as well as any static host.
(function() {
'use strict';

var body = document.body;
var data = body.dataset;
var PlayMark = '#play';
var SlideMilliseconds = 4000;
var SwipeDistance = 50;
var playing = data.slideshow !== undefined && window.location.hash === PlayMark;
var timer = 0;

function go(address, keepPlaying) {
  if (!address) return;
  window.location.href = keepPlaying && playing ? address + PlayMark : address;
}

function previous() {
  go(data.prev, true);
}

function next() {
  go(data.next, true);
}

// The slideshow goes round: after the last picture comes the first.
function advance() {
  go(data.next || data.first, true);
}

function forgetPlayMark() {
  if (window.location.hash !== PlayMark) return;
  try {
    window.history.replaceState(null, '', window.location.pathname + window.location.search);
  } catch (e) {
    // Some hosts refuse it; the mark only matters when the page is reloaded.
  }
}

function showButton(button) {
  button.textContent = playing ? button.dataset.pause : button.dataset.play;
  button.setAttribute('aria-pressed', playing ? 'true' : 'false');
}

function setPlaying(on, button) {
  playing = on;
  window.clearTimeout(timer);
  if (playing) {
    timer = window.setTimeout(advance, SlideMilliseconds);
  } else {
    forgetPlayMark();
  }
  if (button) showButton(button);
}

var playButton = document.querySelector('button.play');
if (playButton && data.slideshow !== undefined) {
  playButton.hidden = false;
  playButton.addEventListener('click', function() {
    setPlaying(!playing, playButton);
  });
  setPlaying(playing, playButton);
}

// The next picture is fetched from the gallery itself while this one is
// shown: the one of its sources that the next page will pick.
if (data.nextPicture) {
  var preload = new Image();
  if (data.nextSrcset) {
    preload.sizes = data.nextSizes;
    preload.srcset = data.nextSrcset;
  }
  preload.src = data.nextPicture;
}

document.addEventListener('keydown', function(event) {
  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
  var target = event.target;
  if (target && target.closest && target.closest('input, select, textarea, [contenteditable]')) {
    return;
  }
  if (event.key === 'ArrowLeft') {
    previous();
  } else if (event.key === 'ArrowRight') {
    next();
  } else if (event.key === 'Escape') {
    go(data.up, false);
  } else {
    return;
  }
  event.preventDefault();
});

// A sideways swipe over the picture turns it; anything else is left to the browser.
var picture = document.querySelector('.picture');
var start = null;
if (picture) {
  picture.addEventListener('touchstart', function(event) {
    start = event.touches.length === 1 ?
        {x: event.touches[0].clientX, y: event.touches[0].clientY} :
        null;
  }, {passive: true});
  picture.addEventListener('touchend', function(event) {
    if (!start || event.changedTouches.length !== 1) return;
    var dx = event.changedTouches[0].clientX - start.x;
    var dy = event.changedTouches[0].clientY - start.y;
    start = null;
    if (Math.abs(dx) < SwipeDistance || Math.abs(dx) < 1.5 * Math.abs(dy)) return;
    if (dx < 0) {
      next();
    } else {
      previous();
    }
  }, {passive: true});
}
})();
