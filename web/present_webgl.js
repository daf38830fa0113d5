// The WebGL2 path of the picture: the screen's colour indices go up as they are, one byte a
// pixel, into a single-channel integer texture, and the shader looks each up in the 16 colours
// (a uniform). With reduce-flashes the softened picture is canvas pixels, which go up as an
// RGBA texture instead. The picture is drawn at the canvas's size in device pixels: at a whole
// scale each device pixel takes its game pixel's colour exactly; at a scale of uneven pixels,
// as the 2d path shows it, the picture at the whole scale below, scaled smoothly (here by a
// blend of the four nearest of its pixels).
//
// The canvas of this path lies over the page's canvas (which keeps the input's events: this
// one takes none) and follows its layout.

import { WIDTH, HEIGHT, canvas as screenCanvas, watchLayout } from './canvas.js';

const VERTEX = `#version 300 es
void main() {
  // One triangle over the whole drawing buffer.
  gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}`;

function fragmentShader(sampler, lookup) {
  return `#version 300 es
precision highp float;
precision highp int;
uniform highp ${sampler} picture;
uniform vec3 colours[16];
uniform float bufferHeight;
// Device pixels to pixels of the picture at the whole scale, and that scale.
uniform vec2 toWhole;
uniform float whole;
out vec4 colour;

vec3 at(vec2 wholePixel) {
  ivec2 p = clamp(ivec2(floor(wholePixel / whole)), ivec2(0), ivec2(${WIDTH - 1}, ${HEIGHT - 1}));
  ${lookup}
}

void main() {
  vec2 device = vec2(gl_FragCoord.x, bufferHeight - gl_FragCoord.y);
  if (toWhole == vec2(1.0)) {
    // A whole scale: the game pixel under the device pixel, nothing to blend.
    colour = vec4(at(device), 1.0);
    return;
  }
  vec2 centre = device * toWhole - 0.5;
  vec2 base = floor(centre);
  vec2 f = centre - base;
  base += 0.5;
  vec3 top = mix(at(base), at(base + vec2(1.0, 0.0)), f.x);
  vec3 bottom = mix(at(base + vec2(0.0, 1.0)), at(base + vec2(1.0, 1.0)), f.x);
  colour = vec4(mix(top, bottom, f.y), 1.0);
}`;
}

const INDEX_SHADER = fragmentShader(
  'usampler2D',
  'return colours[texelFetch(picture, p, 0).r & 15u];',
);
const PIXEL_SHADER = fragmentShader('sampler2D', 'return texelFetch(picture, p, 0).rgb;');

function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS) && !gl.isContextLost()) {
    throw new Error('WebGL shader: ' + gl.getShaderInfoLog(shader));
  }
  return shader;
}

function link(gl, fragment) {
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, VERTEX));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, fragment));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS) && !gl.isContextLost()) {
    throw new Error('WebGL program: ' + gl.getProgramInfoLog(program));
  }
  gl.useProgram(program);
  gl.uniform1i(gl.getUniformLocation(program, 'picture'), 0);
  return {
    program,
    bufferHeight: gl.getUniformLocation(program, 'bufferHeight'),
    toWhole: gl.getUniformLocation(program, 'toWhole'),
    whole: gl.getUniformLocation(program, 'whole'),
  };
}

function texture(gl, format) {
  const made = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, made);
  gl.texStorage2D(gl.TEXTURE_2D, 1, format, WIDTH, HEIGHT);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  return made;
}

// Renderers that draw on the processor. A browser may give one of them even to a context that
// is to fail on a major performance caveat (Chromium gives SwiftShader).
const SOFTWARE_RENDERERS = /swiftshader|llvmpipe|softpipe|software|basic render/i;

function softwareRenderer(gl) {
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  const renderer = gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);
  return SOFTWARE_RENDERERS.test(String(renderer));
}

// The WebGL2 path on its own canvas, or null when the browser gives no WebGL2 context (with
// `hardwareOnly`, none on the graphics card). `lost()` is called if the context is lost later.
export function openWebgl(hardwareOnly, lost) {
  const canvas = document.createElement('canvas');
  canvas.id = 'screen-gl';
  canvas.style.position = 'absolute';
  canvas.style.pointerEvents = 'none';
  canvas.setAttribute('aria-hidden', 'true'); // the page's canvas below names the picture
  const gl = canvas.getContext('webgl2', {
    alpha: false,
    antialias: false,
    depth: false,
    stencil: false,
    premultipliedAlpha: false,
    preserveDrawingBuffer: false,
    failIfMajorPerformanceCaveat: hardwareOnly,
  });
  if (!gl) return null;
  if (hardwareOnly && softwareRenderer(gl)) {
    const loser = gl.getExtension('WEBGL_lose_context');
    if (loser) loser.loseContext();
    return null;
  }
  let indices;
  let pixels;
  let pixelTexture = null;
  try {
    indices = link(gl, INDEX_SHADER);
    pixels = link(gl, PIXEL_SHADER);
  } catch (error) {
    console.error(error.message);
    return null;
  }
  const indexTexture = texture(gl, gl.R8UI);
  gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
  let palette = null;
  const size = { width: 0, height: 0, whole: 1 };
  let shownFrom = null; // the program whose picture is on show

  screenCanvas.parentNode.insertBefore(canvas, document.getElementById('sharp').nextSibling);
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    lost();
  });
  watchLayout((box) => {
    canvas.style.left = box.left + 'px';
    canvas.style.top = box.top + 'px';
    canvas.style.width = box.width + 'px';
    canvas.style.height = box.height + 'px';
    if (canvas.width === box.deviceWidth && canvas.height === box.deviceHeight) return;
    canvas.width = size.width = box.deviceWidth;
    canvas.height = size.height = box.deviceHeight;
    size.whole = Math.max(1, Math.floor(box.deviceWidth / WIDTH));
    // A new size clears the drawing buffer: the picture goes on it again.
    if (shownFrom !== null) draw(shownFrom);
  });

  // Draws the latest picture; false when the context is lost.
  function draw(program) {
    if (gl.isContextLost()) return false;
    shownFrom = program;
    if (palette === null) {
      // The 16 colours, once the program is there to give them.
      const words = new Uint32Array(program.HEAPU8.buffer, program._vortanixPalette(), 16);
      palette = new Float32Array(48);
      for (let i = 0; i < 16; ++i) {
        palette[3 * i] = ((words[i] >> 16) & 255) / 255;
        palette[3 * i + 1] = ((words[i] >> 8) & 255) / 255;
        palette[3 * i + 2] = (words[i] & 255) / 255;
      }
      gl.useProgram(indices.program);
      gl.uniform3fv(gl.getUniformLocation(indices.program, 'colours'), palette);
    }
    const at = program._vortanixScreenIndices();
    let shader = indices;
    gl.activeTexture(gl.TEXTURE0);
    if (at !== 0) {
      gl.bindTexture(gl.TEXTURE_2D, indexTexture);
      gl.texSubImage2D(
        gl.TEXTURE_2D,
        0,
        0,
        0,
        WIDTH,
        HEIGHT,
        gl.RED_INTEGER,
        gl.UNSIGNED_BYTE,
        program.HEAPU8,
        at,
      );
    } else {
      if (pixelTexture === null) pixelTexture = texture(gl, gl.RGBA8);
      gl.bindTexture(gl.TEXTURE_2D, pixelTexture);
      gl.texSubImage2D(
        gl.TEXTURE_2D,
        0,
        0,
        0,
        WIDTH,
        HEIGHT,
        gl.RGBA,
        gl.UNSIGNED_BYTE,
        program.HEAPU8,
        program._vortanixCanvasPixels(),
      );
      shader = pixels;
    }
    gl.useProgram(shader.program);
    gl.uniform1f(shader.bufferHeight, size.height);
    gl.uniform2f(
      shader.toWhole,
      (size.whole * WIDTH) / size.width,
      (size.whole * HEIGHT) / size.height,
    );
    gl.uniform1f(shader.whole, size.whole);
    gl.viewport(0, 0, size.width, size.height);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
    return true;
  }

  return {
    name: 'webgl',
    put: draw,
    // The picture on show as WIDTH x HEIGHT canvas pixels (R, G, B, A), each game pixel read at
    // its centre: drawn again and read at once, while the drawing buffer holds it.
    read(program) {
      const out = new Uint8Array(WIDTH * HEIGHT * 4);
      if (!draw(program)) return out;
      const all = new Uint8Array(size.width * size.height * 4);
      gl.readPixels(0, 0, size.width, size.height, gl.RGBA, gl.UNSIGNED_BYTE, all);
      for (let y = 0; y < HEIGHT; ++y) {
        const row = size.height - 1 - Math.floor(((y + 0.5) * size.height) / HEIGHT);
        for (let x = 0; x < WIDTH; ++x) {
          const from = 4 * (row * size.width + Math.floor(((x + 0.5) * size.width) / WIDTH));
          out.set(all.subarray(from, from + 4), 4 * (y * WIDTH + x));
        }
      }
      return out;
    },
    close() {
      canvas.remove();
    },
  };
}
