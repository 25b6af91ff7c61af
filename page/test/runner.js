/*
 * A tiny asynchronous test runner for the in-page test suite.
 *
 * Suite files (page/test/<area>.js) call suite(name) once and then
 * test(name, fn) for each test; fn may return a promise. index.html loads the
 * suites and then calls OstrelTest.run(). Tests run one after another, each
 * with a time limit. Every result goes to the page and to the console, one
 * line each:
 *
 *   TEST PASS <name>
 *   TEST FAIL <name>: <detail>
 *   TESTS DONE <passed> passed, <failed> failed
 *
 * The shell writes the page's console to its console log, where a test
 * driver reads these lines.
 */
(function (global) {
    "use strict";

    var TIMEOUT_MS = 5000;

    var tests = [];
    var currentSuite = "";
    var running = false;

    function AssertionError(message) {
        this.name = "AssertionError";
        this.message = message;
        this.stack = new Error(message).stack;
    }
    AssertionError.prototype = Object.create(Error.prototype);
    AssertionError.prototype.constructor = AssertionError;

    function describe(value) {
        if (typeof value === "string") {
            return JSON.stringify(value);
        }
        if (typeof value === "function") {
            return "function " + (value.name || "(anonymous)");
        }
        try {
            var text = JSON.stringify(value);
            return text === undefined ? String(value) : text;
        } catch (e) {
            return String(value);
        }
    }

    // ---------------------------------------------------------------------
    // Registration.

    function suite(name) {
        currentSuite = String(name || "");
    }

    function test(name, fn) {
        var fullName = currentSuite ? currentSuite + " / " + name : String(name);
        tests.push({ name: fullName, fn: fn });
    }

    // ---------------------------------------------------------------------
    // Assertions.

    function assert(condition, message) {
        if (!condition) {
            throw new AssertionError(message || "assertion failed");
        }
    }

    function assertEqual(actual, expected, message) {
        if (actual !== expected && !(actual !== actual && expected !== expected)) {
            throw new AssertionError((message ? message + ": " : "") +
                "expected " + describe(expected) + ", got " + describe(actual));
        }
    }

    function assertDeepEqual(actual, expected, message) {
        var a = describe(actual);
        var b = describe(expected);
        if (a !== b) {
            throw new AssertionError((message ? message + ": " : "") + "expected " + b + ", got " + a);
        }
    }

    function assertType(value, type, message) {
        if (typeof value !== type) {
            throw new AssertionError((message ? message + ": " : "") +
                "expected type " + type + ", got " + typeof value + " " + describe(value));
        }
    }

    // ---------------------------------------------------------------------
    // Helpers for suites.

    function sleep(ms) {
        return new Promise(function (resolve) {
            setTimeout(resolve, ms);
        });
    }

    // Calls an appshell function with the given arguments and a callback
    // appended; resolves with the callback's arguments as an array,
    // [err, result1, ...]. A call that is never answered is ended by the
    // test's time limit.
    function call(fn) {
        var args = Array.prototype.slice.call(arguments, 1);
        return new Promise(function (resolve) {
            args.push(function () {
                resolve(Array.prototype.slice.call(arguments));
            });
            fn.apply(null, args);
        });
    }

    // ---------------------------------------------------------------------
    // Running.

    function withTimeout(promise, ms) {
        var timer = null;
        var timeout = new Promise(function (resolve, reject) {
            timer = setTimeout(function () {
                reject(new Error("timed out after " + ms + " ms"));
            }, ms);
        });
        return Promise.race([promise, timeout]).then(function (value) {
            clearTimeout(timer);
            return value;
        }, function (error) {
            clearTimeout(timer);
            throw error;
        });
    }

    function runOne(entry) {
        var outcome;
        try {
            outcome = Promise.resolve(entry.fn());
        } catch (error) {
            outcome = Promise.reject(error);
        }
        return withTimeout(outcome, TIMEOUT_MS).then(function () {
            return { name: entry.name, passed: true, detail: "" };
        }, function (error) {
            return { name: entry.name, passed: false, detail: errorDetail(error) };
        });
    }

    function errorDetail(error) {
        if (error && typeof error === "object" && "message" in error) {
            var text = String(error.message);
            if (!(error instanceof AssertionError) && error.name) {
                text = error.name + ": " + text;
            }
            return text.replace(/\s*\n\s*/g, " ");
        }
        return describe(error);
    }

    function report(result, view) {
        if (result.passed) {
            console.log("TEST PASS " + result.name);
        } else {
            console.log("TEST FAIL " + result.name + ": " + result.detail);
        }
        if (view) {
            view.add(result);
        }
    }

    // Runs every registered test in order. Resolves with the summary
    // { passed, failed, results } and also stores it as
    // window.ostrelTestResults.
    function run(options) {
        if (running) {
            return Promise.reject(new Error("tests are already running"));
        }
        running = true;
        // A suite that was expected but registered nothing (its file did not
        // load) counts as one failed test.
        ((options && options.suites) || []).forEach(function (name) {
            var registered = tests.some(function (entry) { return entry.name.indexOf(name + " / ") === 0; });
            if (!registered) {
                tests.push({ name: name + " / (suite)", fn: function () {
                    throw new AssertionError("the suite did not load");
                } });
            }
        });
        var view = createView(options && options.container);
        var results = [];
        var index = 0;

        function next() {
            if (index >= tests.length) {
                return Promise.resolve();
            }
            var entry = tests[index++];
            if (view) {
                view.running(entry.name);
            }
            return runOne(entry).then(function (result) {
                results.push(result);
                report(result, view);
                return next();
            });
        }

        return next().then(function () {
            var passed = results.filter(function (r) { return r.passed; }).length;
            var failed = results.length - passed;
            var summary = { passed: passed, failed: failed, results: results, done: true };
            global.ostrelTestResults = summary;
            console.log("TESTS DONE " + passed + " passed, " + failed + " failed");
            if (view) {
                view.done(passed, failed);
            }
            running = false;
            return summary;
        });
    }

    // ---------------------------------------------------------------------
    // The results view (only when a document and a container exist).

    function createView(container) {
        if (typeof document === "undefined") {
            return null;
        }
        if (typeof container === "string") {
            container = document.getElementById(container);
        }
        if (!container) {
            return null;
        }
        var status = document.createElement("p");
        status.className = "test-status";
        status.textContent = "Running " + tests.length + " tests…";
        var list = document.createElement("ol");
        list.className = "test-results";
        container.appendChild(status);
        container.appendChild(list);

        return {
            running: function (name) {
                status.textContent = "Running: " + name;
            },
            add: function (result) {
                var item = document.createElement("li");
                item.className = result.passed ? "pass" : "fail";
                var mark = document.createElement("span");
                mark.className = "mark";
                mark.textContent = result.passed ? "PASS" : "FAIL";
                var name = document.createElement("span");
                name.className = "name";
                name.textContent = result.name;
                item.appendChild(mark);
                item.appendChild(name);
                if (!result.passed) {
                    var detail = document.createElement("div");
                    detail.className = "detail";
                    detail.textContent = result.detail;
                    item.appendChild(detail);
                }
                list.appendChild(item);
            },
            done: function (passed, failed) {
                status.textContent = passed + " passed, " + failed + " failed";
                status.className = "test-status " + (failed ? "fail" : "pass");
                document.title = "Ostrel tests: " + passed + " passed, " + failed + " failed";
            }
        };
    }

    global.OstrelTest = {
        TIMEOUT_MS: TIMEOUT_MS,
        AssertionError: AssertionError,
        suite: suite,
        test: test,
        assert: assert,
        assertEqual: assertEqual,
        assertDeepEqual: assertDeepEqual,
        assertType: assertType,
        sleep: sleep,
        call: call,
        run: run,
        tests: tests
    };
    global.suite = suite;
    global.test = test;
    global.assert = assert;
    global.assertEqual = assertEqual;
    global.assertDeepEqual = assertDeepEqual;
    global.assertType = assertType;
}(typeof window !== "undefined" ? window : this));
