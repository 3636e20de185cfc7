#!/usr/bin/env python3
"""The function length check (scripts/function-length.py) finds each function whatever its braces
stand beside: braces in comments and literals are no code, a lambda and a local class are their
function's, and an initialiser's braces hold no function."""
import os
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The check's file name has a hyphen, so it is loaded by its path rather than imported.
SCRIPT = os.path.join(HERE, "..", "scripts", "function-length.py")
function_length = types.ModuleType("function_length")
with open(SCRIPT, encoding="utf-8") as script:
    exec(compile(script.read(), SCRIPT, "exec"), function_length.__dict__)


def body(lines):
    return "".join(f"    step({i});\n" for i in range(lines))


class FunctionLength(unittest.TestCase):
    def found(self, text):
        return [(name, last - first + 1) for name, first, last in function_length.functions_in(text)]

    def test_lengths_from_the_name_to_the_closing_brace(self):
        text = "int f(int a)\n{\n" + body(46) + "}\n\nvoid Form::g() const\n{\n" + body(47) + "}\n"
        self.assertEqual(self.found(text), [("f", 49), ("Form::g", 50)])

    def test_braces_that_are_no_code(self):
        text = ('QString f()\n{\n    // }\n    /* { */\n    const char* a = "}{";\n    char b = \'{\';\n'
                '    auto c = R"x(})x";\n    return 1\'000;\n}\n#define OPEN {\nint g() { return 0; }\n')
        self.assertEqual(self.found(text), [("f", 9), ("g", 1)])

    def test_lambdas_and_local_classes_are_their_functions(self):
        text = ("void f()\n{\n    auto g = [](int x) {\n        if (x) {\n            return;\n        }\n    };\n"
                "    struct Local {\n        void h() {}\n    };\n}\n")
        self.assertEqual(self.found(text), [("f", 11)])

    def test_scopes_and_initialisers(self):
        text = ("namespace {\nconstexpr Row kRows[] = {\n    {\"a\", f(1)},\n    {\"b\", f(2)},\n};\n}\n"
                "class A : public B {\n    Q_OBJECT\npublic:\n    int size() const { return n_; }\n"
                "private Q_SLOTS:\n    void run()\n    {\n    }\n};\n"
                "const auto kCheck = [](int x) {\n    return x;\n};\n"
                "bool operator==(const A& a, const A& b)\n{\n    return true;\n}\n")
        self.assertEqual(self.found(text), [("size", 1), ("run", 3), ("kCheck", 3), ("operator==", 4)])

    def test_constructor_with_initialisers(self):
        text = "Form::Form(QWidget* parent)\n    : QWidget(parent), watch_{new Watch(this)}\n{\n    setup();\n}\n"
        self.assertEqual(self.found(text), [("Form::Form", 5)])

    def test_the_check_names_the_long_function_with_its_place(self):
        import subprocess
        import sys
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "a.cpp"), "w") as source:
                source.write("void shortOne()\n{\n" + body(47) + "}\n\nvoid longOne()\n{\n" + body(48) + "}\n")
            script = os.path.join(HERE, "..", "scripts", "function-length.py")
            result = subprocess.run([sys.executable, script, folder], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn(os.path.join(folder, "a.cpp") + ":52: longOne has 51 lines", result.stdout)
        self.assertNotIn("shortOne", result.stdout)


if __name__ == "__main__":
    unittest.main()
