// The 2d path of the picture: the program converts the screen into canvas pixels (R, G, B, A)
// where they lie in its memory, and the canvas puts them through an image that is a view of
// that memory, made once (and again when the memory has grown, which gives it a new buffer):
// a picture copies nothing here.

import { WIDTH, HEIGHT, canvas, drawSharp } from './canvas.js';

const context = canvas.getContext('2d', { alpha: false });
let image = null;

export const present2d = Object.freeze({
  name: '2d',
  // Puts the latest picture on the canvas.
  put(program) {
    const offset = program._vortanixCanvasPixels();
    const memory = program.HEAPU8.buffer;
    if (image === null || image.data.buffer !== memory || image.data.byteOffset !== offset) {
      image = new ImageData(
        new Uint8ClampedArray(memory, offset, WIDTH * HEIGHT * 4),
        WIDTH,
        HEIGHT,
      );
    }
    context.putImageData(image, 0, 0);
    drawSharp();
    return true;
  },
  // The picture on show as WIDTH x HEIGHT canvas pixels (R, G, B, A).
  read() {
    return context.getImageData(0, 0, WIDTH, HEIGHT).data;
  },
});
