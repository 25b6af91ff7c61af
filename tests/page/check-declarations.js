// Holds the page API's TypeScript declarations (page/appshell.d.ts), the
// bridge script that defines the API (page/appshell_extensions.js) and the
// dispatcher's table (dispatcher/native_function_table.cpp) together:
//   - the declarations name exactly the groups, functions and constants that
//     the script defines, with the same constant values;
//   - each function's @native tag names the shell function the script
//     forwards it to, and every row of the table is reached;
//   - each function takes as many parameters as the script forwards, and its
//     boolean parameters are the flags;
//   - every forwarded call fills the row's exact argument count;
//   - the error constants are the shell's BridgeError values;
//   - every `native function` of the script is a row of the table or one of
//     the functions the web process answers itself
//     (renderer/local_functions.cpp), and those are the script's locals;
//   - every name the dispatcher links (`Link("...")` in dispatcher/) is a row.
// The build runs it (a change that breaks one of these fails the build) and
// so does ctest (page.declarations).
// Usage: node check-declarations.js SOURCE_DIR TYPESCRIPT_MODULE_DIR [STAMP]
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const [sourceDir, typescriptDir] = process.argv.slice(2);
const ts = require(typescriptDir);
const read = (file) => fs.readFileSync(path.join(sourceDir, file), "utf8");

const failures = [];
function expect(condition, message) {
  if (!condition) failures.push(message);
}

// ---------------------------------------------------------------------------
// The dispatcher's table: name -> argument count (callback id included; null
// for any count).
const table = new Map();
for (const row of read("dispatcher/native_function_table.cpp").matchAll(/\{"(\w+)", (kAny|\d+),/g)) {
  table.set(row[1], row[2] === "kAny" ? null : Number(row[2]));
}
expect(table.size > 0, "no row found in the dispatcher's table");

// The functions the web process answers itself.
const localTable = new Set();
for (const row of read("renderer/local_functions.cpp").matchAll(/\{"(\w+)",/g)) localTable.add(row[1]);
expect(localTable.size > 0, "no local function found in renderer/local_functions.cpp");

// The names the dispatcher links.
const linked = [];
const dispatcherDir = path.join(sourceDir, "dispatcher");
for (const file of fs.readdirSync(dispatcherDir).filter((f) => f.endsWith(".cpp")).sort()) {
  for (const link of read(`dispatcher/${file}`).matchAll(/\bLink\("(\w+)"/g)) linked.push({ file, name: link[1] });
}
expect(linked.length > 0, "no Link(\"...\") found in dispatcher/");

// The shell's error values.
const bridgeErrors = new Set();
for (const entry of read("common/bridge_error.h").matchAll(/^\s*\w+ = (-?\d+),/gm)) bridgeErrors.add(Number(entry[1]));

// ---------------------------------------------------------------------------
// The bridge script, as the shell evaluates it: each native declaration
// becomes a binding (here one that records its calls).
const scriptSource = read("page/appshell_extensions.js");
const locals = new Set();
const nativeDeclarations = Array.from(scriptSource.matchAll(/native function (\w+)\(\);/g), (m) => m[1]);
const script = scriptSource.replace(/native function (\w+)\(\);/g, (whole, name) => `var ${name} = __bind("${name}");`);
const calls = [];
const context = {
  __bind(name) {
    return function () {
      calls.push({ name, args: Array.from(arguments) });
      return name === "GetElapsedMilliseconds" ? 0 : "";
    };
  },
};
vm.createContext(context);
vm.runInContext(script, context);
const shell = context.appshell;

// The script's forward() lists: group.member -> { binding, converters }.
const forwards = new Map();
const scriptTree = ts.createSourceFile("appshell_extensions.js", script, ts.ScriptTarget.ES2017, true);
function visitScript(node) {
  if (ts.isCallExpression(node) && node.expression.getText() === "define" && node.arguments.length === 2) {
    const groupCall = node.arguments[0];
    const group = ts.isCallExpression(groupCall) ? groupCall.arguments[0].text : undefined;
    for (const property of node.arguments[1].properties || []) {
      const value = property.initializer;
      const member = `${group}.${property.name.getText()}`;
      if (value && ts.isCallExpression(value) && value.expression.getText() === "forward") {
        const converters = value.arguments[1].elements.map((element) => element.getText());
        forwards.set(member, { binding: value.arguments[0].getText(), converters });
      } else if (value && ts.isFunctionExpression(value)) {
        const called = value.body.getText().match(/return (\w+)\(\);/);
        if (called) {
          forwards.set(member, { binding: called[1], converters: [], local: true });
          locals.add(called[1]);
        }
      }
    }
  }
  ts.forEachChild(node, visitScript);
}
visitScript(scriptTree);

// ---------------------------------------------------------------------------
// The declarations: namespace appshell with its groups.
const declarationFile = "page/appshell.d.ts";
const declTree = ts.createSourceFile(declarationFile, read(declarationFile), ts.ScriptTarget.ES2017, true);
const declared = { constants: new Map(), functions: new Map() };  // key "group.member" or ".member"

function literalValue(typeNode) {
  if (!typeNode || !ts.isLiteralTypeNode(typeNode)) return undefined;
  const literal = typeNode.literal;
  if (ts.isStringLiteral(literal)) return literal.text;
  if (ts.isNumericLiteral(literal)) return Number(literal.text);
  if (ts.isPrefixUnaryExpression(literal)) return -Number(literal.operand.text);
  return undefined;
}

function nativeTag(node) {
  for (const tag of ts.getJSDocTags(node)) {
    if (tag.tagName.text === "native") {
      return typeof tag.comment === "string" ? tag.comment.trim() : undefined;
    }
  }
  return undefined;
}

function collect(body, group) {
  for (const statement of body.statements) {
    if (ts.isModuleDeclaration(statement)) {
      collect(statement.body, statement.name.text);
    } else if (ts.isVariableStatement(statement)) {
      for (const variable of statement.declarationList.declarations) {
        declared.constants.set(`${group}.${variable.name.text}`, literalValue(variable.type));
      }
    } else if (ts.isFunctionDeclaration(statement)) {
      const key = `${group}.${statement.name.text}`;
      const overloads = declared.functions.get(key) || [];
      overloads.push(statement);
      declared.functions.set(key, overloads);
    }
  }
}
declTree.statements.forEach((statement) => {
  if (ts.isModuleDeclaration(statement) && statement.name.text === "appshell") collect(statement.body, "");
});

// ---------------------------------------------------------------------------
// Members: the declarations and the script define the same ones.
const defined = { constants: new Map(), functions: new Set() };
function walk(object, group) {
  for (const key of Object.keys(object)) {
    const value = object[key];
    if (typeof value === "function") defined.functions.add(`${group}.${key}`);
    else if (value !== null && typeof value === "object") walk(value, key);
    else defined.constants.set(`${group}.${key}`, value);
  }
}
walk(shell, "");

const sorted = (iterable) => Array.from(iterable).sort();
expect(JSON.stringify(sorted(declared.functions.keys())) === JSON.stringify(sorted(defined.functions)),
  `functions differ: declared only ${sorted(declared.functions.keys()).filter((k) => !defined.functions.has(k))}; ` +
  `defined only ${sorted(defined.functions).filter((k) => !declared.functions.has(k))}`);
for (const [key, value] of defined.constants) {
  expect(declared.constants.get(key) === value, `constant ${key}: the script has ${value}, declared ${declared.constants.get(key)}`);
}
for (const key of declared.constants.keys()) {
  expect(defined.constants.has(key), `constant ${key} is declared but the script has none`);
}
const errorValues = sorted(Array.from(defined.constants).filter(([key]) => /^\.(NO_ERROR|ERR_)/.test(key)).map(([, v]) => v));
expect(JSON.stringify(errorValues) === JSON.stringify(sorted(bridgeErrors)),
  `the error constants ${errorValues} are not the shell's error values ${sorted(bridgeErrors)}`);

// ---------------------------------------------------------------------------
// Each function: its native name, its parameters, the row's argument count.
const reached = new Set();
for (const [key, overloads] of declared.functions) {
  if (key === ".errorName") continue;
  const tags = overloads.map(nativeTag).filter(Boolean);
  const forward = forwards.get(key);
  expect(tags.length === 1, `${key}: one @native tag expected, found ${tags.length}`);
  expect(forward !== undefined, `${key}: the script does not forward it`);
  if (tags.length !== 1 || forward === undefined) continue;
  const native = tags[0];
  expect(forward.binding === native, `${key}: declared @native ${native}, the script calls ${forward.binding}`);
  reached.add(native);

  // The longest overload, without the callback, against the public converters.
  const longest = overloads.reduce((a, b) => (b.parameters.length > a.parameters.length ? b : a));
  const parameters = longest.parameters.filter((p) => p.name.getText() !== "callback");
  const hasCallback = longest.parameters.some((p) => p.name.getText() === "callback");
  const publicConverters = forward.converters.filter((c) => !c.startsWith("fixed("));
  expect(parameters.length === publicConverters.length,
    `${key}: declared ${parameters.length} parameters, the script forwards ${publicConverters.length}`);
  parameters.forEach((parameter, i) => {
    const isBoolean = parameter.type && parameter.type.kind === ts.SyntaxKind.BooleanKeyword;
    expect(isBoolean === (publicConverters[i] === "flag"),
      `${key}: parameter ${parameter.name.getText()} is ${isBoolean ? "" : "not "}boolean, the script's converter is ${publicConverters[i]}`);
  });
  expect(hasCallback === !forward.local, `${key}: ${forward.local ? "synchronous, takes no callback" : "takes a callback last"}`);

  if (forward.local) {
    expect(!table.has(native), `${key}: ${native} answers in the page's process, yet has a row in the table`);
    continue;
  }
  expect(table.has(native), `${key}: ${native} has no row in the dispatcher's table`);

  // A call with every declared parameter reaches the binding with the row's count.
  calls.length = 0;
  const markers = parameters.map((p, i) => (p.type && p.type.kind === ts.SyntaxKind.BooleanKeyword ? true : `arg${i}`));
  const group = key.split(".")[0];
  const member = key.split(".")[1];
  (group ? shell[group] : shell)[member](...markers, function () {});
  expect(calls.length === 1 && calls[0].name === native, `${key}: calling it did not reach ${native}`);
  if (calls.length === 1 && table.get(native) !== null && table.get(native) !== undefined) {
    expect(calls[0].args.length === table.get(native),
      `${key}: ${native} receives ${calls[0].args.length} arguments, its row expects ${table.get(native)}`);
    expect(typeof calls[0].args[0] === "function", `${key}: the callback does not come first`);
  }
}
for (const name of table.keys()) {
  expect(reached.has(name), `the table's ${name} has no declared function`);
}
for (const name of locals) {
  expect(reached.has(name), `the script's ${name} has no declared function`);
}

for (const name of nativeDeclarations) {
  expect(table.has(name) || localTable.has(name),
    `the script's native function ${name} is neither a row of the table nor a local function`);
}
for (const name of localTable) {
  expect(locals.has(name), `the local function ${name} is not one of the script's synchronous functions`);
}
for (const name of locals) {
  expect(localTable.has(name), `the script's synchronous ${name} is not a local function of the web process`);
}
for (const { file, name } of linked) {
  expect(table.has(name), `dispatcher/${file} links ${name}, which is not a row of the table`);
}

if (failures.length > 0) {
  failures.forEach((failure) => console.log("FAIL " + failure));
  process.exit(1);
}
console.log(`PASS ${declared.functions.size} functions, ${declared.constants.size} constants, ${table.size} table rows, ` +
  `${localTable.size} local functions and ${linked.length} links agree`);
if (process.argv[4]) fs.writeFileSync(process.argv[4], "");
