// ESLint's rules for the page's JavaScript (tools/web-lint.sh runs it from the top of the
// sources): the recommended set and a few more, over the browser's ES modules of web/ (the
// service worker in its own scope), the node test files of tests/web/ and the test hooks the
// test server serves beside the page.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      eqeqeq: 'error',
      'no-shadow': 'error',
      'no-unused-vars': ['error', { args: 'after-used' }],
      'no-var': 'error',
      'prefer-const': 'error',
    },
  },
  {
    files: ['web/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: ['web/sw.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    // The tests hand functions to the page to run there: the browser's names as well as node's,
    // and the page's test hooks (page_hooks.js) and stand-in pads (gamepad.test.js).
    files: ['tests/web/**/*.js'],
    languageOptions: {
      sourceType: 'commonjs',
      globals: {
        ...globals.node,
        ...globals.browser,
        VortanixTest: 'readonly',
        testGamepads: 'readonly',
      },
    },
  },
  {
    files: ['tests/web/page_hooks.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: ['tests/web/*.mjs'],
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
];
