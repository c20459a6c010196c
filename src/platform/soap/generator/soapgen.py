#!/usr/bin/env python3
"""Turns SOAP message declaration files into one C++ header and source per module.

Usage: soapgen.py --output DIR --include-folder FOLDER [--type-files N] FILE...

All FILEs belong to one module; they are read in the order given. The format
is described in README.md beside this script.
"""

import argparse
import keyword
import os
import re
import sys
import unicodedata

BUILTINS = {
    # XML Schema name: (C++ field type, C++ parameter type)
    "string": ("std::string", "const std::string&"),
    "int": ("std::int32_t", "std::int32_t"),
    "long": ("std::int64_t", "std::int64_t"),
    "double": ("double", "double"),
    "boolean": ("bool", "bool"),
    "decimal": ("::duvka::soap::TXSDecimal*", "::duvka::soap::TXSDecimal*"),
    "dateTime": ("::duvka::soap::TXSDateTime*", "::duvka::soap::TXSDateTime*"),
    "anyType": ("::duvka::soap::Variant", "const ::duvka::soap::Variant&"),
    "base64Binary": ("::duvka::soap::TByteDynArray", "const ::duvka::soap::TByteDynArray&"),
}
OWNED_BUILTINS = {"decimal", "dateTime"}
ARRAY_ITEM_BUILTINS = {"string", "int", "long", "double", "decimal", "dateTime", "anyType", "byte"}

MARKS = {
    "required": 0,
    "optional": 1,
    "unbounded": 2,
    "nillable": 4,
    "unqualified": 8,
    "attribute": 16,
    "reference": 128,
}

ROLES = {
    "arrays": "::duvka::soap::SerializationArraysNamespace()",
    "message": "::duvka::soap::MessageNamespace()",
    "port": "::duvka::soap::PortNamespace()",
}

CPP_RESERVED = set(
    """alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export extern
    false float for friend goto if inline int long mutable namespace new noexcept not not_eq nullptr
    operator or or_eq private protected public register reinterpret_cast requires return short signed
    sizeof static static_assert static_cast struct switch template this thread_local throw true try
    typedef typeid typename union unsigned using virtual void volatile wchar_t while xor xor_eq
    NULL EOF TRUE FALSE BUFSIZ errno stdin stdout stderr assert unix linux final override""".split()
)

TOKEN = re.compile(r'"([^"]*)"|([^\s,;|`"]+)')
IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class DeclarationError(Exception):
    pass


class Where:
    def __init__(self, path, line):
        self.path, self.line = path, line

    def fail(self, message):
        raise DeclarationError(f"{self.path}:{self.line}: {message}")


class Token(str):
    """A word of a line; `quoted` tells a "quoted" word from a bare one."""

    def __new__(cls, text, quoted):
        token = super().__new__(cls, text)
        token.quoted = quoted
        return token


def tokenize(text):
    return [Token(m.group(1), True) if m.group(1) is not None else Token(m.group(2), False)
            for m in TOKEN.finditer(text)]


def cpp_identifier(name):
    return name + "_" if name in CPP_RESERVED else name


def enumerator_identifier(wire):
    folded = unicodedata.normalize("NFKD", wire).encode("ascii", "ignore").decode("ascii")
    folded = re.sub(r"[^A-Za-z0-9_]", "_", folded)
    if not folded or folded[0].isdigit():
        folded = "Value_" + folded
    return cpp_identifier(folded)


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 32 <= byte < 127:
            out.append(char)
        else:
            out.append('\\%03o' % byte)
    return '"' + "".join(out) + '"'


class Namespace:
    """A namespace as written after '@': a role, an alias, a literal or a data-contract path."""

    def __init__(self, key, expression, text):
        self.key, self.expression, self.text = key, expression, text


class TypeRef:
    def __init__(self, name, namespace, where):
        self.name, self.namespace, self.where = name, namespace, where
        self.target = None  # the declaration it names; None for XML Schema built-ins

    @property
    def builtin(self):
        return self.namespace is None

    def describe(self):
        return self.name if self.builtin else f"{self.name}@{self.namespace.text}"


class Enumeration:
    kind = "enumeration"

    def __init__(self, xml, namespace, cpp, where):
        self.xml, self.namespace, self.cpp, self.where = xml, namespace, cpp, where
        self.values = []  # (wire name, C++ enumerator)


class Array:
    kind = "array"

    def __init__(self, xml, namespace, cpp, item, item_name, where):
        self.xml, self.namespace, self.cpp, self.where = xml, namespace, cpp, where
        self.item, self.item_name = item, item_name


class Member:
    def __init__(self, name, ref, marks, item_name, where):
        self.name, self.ref, self.marks, self.item_name, self.where = name, ref, marks, item_name, where
        self.cpp = cpp_identifier(name)


class ComplexType:
    kind = "complex type"

    def __init__(self, xml, namespace, cls, element, where):
        self.xml, self.namespace, self.cls, self.element, self.where = xml, namespace, cls, element, where
        self.members = []


class Operation:
    def __init__(self, name, result, where):
        self.name, self.result, self.where = name, result, where
        self.params = []


class Port:
    def __init__(self, name, namespace, where):
        self.name, self.namespace, self.where = name, namespace, where
        self.guid = ""
        self.encoding = "utf-8"
        self.action = None  # None: no default action; "": registered empty; else suffix
        self.document = False
        self.method_info = True
        self.operations = []


class Module:
    def __init__(self):
        self.name = None
        self.cpp_namespace = None
        self.aliases = {}
        self.declarations = []  # enumerations, arrays and complex types in file order
        self.ports = []


class Parser:
    def __init__(self, module):
        self.module = module
        self.block = None

    def parse_file(self, path):
        with open(path, encoding="utf-8") as stream:
            for number, raw in enumerate(stream, 1):
                text = raw.split("#", 1)[0] if '"' not in raw else strip_comment(raw)
                if not text.strip():
                    continue
                where = Where(path, number)
                tokens = tokenize(text)
                if text[0] in " \t":
                    self.inner_line(tokens, where)
                else:
                    self.block = None
                    self.outer_line(tokens, where)

    def namespace(self, text, where):
        if text.quoted:
            return Namespace("literal:" + text, c_string(text), '"' + text + '"')
        if text in ROLES:
            return Namespace("role:" + text, ROLES[text], text)
        if text in self.module.aliases:
            return self.module.aliases[text]
        if not re.match(r"^[A-Za-z_][A-Za-z0-9_.]*$", text):
            where.fail(f"'{text}' is not a namespace")
        return Namespace("datacontract:" + text, f"::duvka::soap::DataContractNamespace({c_string(text)})", text)

    def qualified(self, token, where, builtin_ok=True):
        if "@" not in token:
            if builtin_ok and (token in BUILTINS or token == "byte"):
                return TypeRef(str(token), None, where)
            where.fail(f"'{token}' needs its namespace: write Name@Namespace")
        name, _, ns = token.partition("@")
        if not ns:
            # A quoted namespace follows as its own token: Name@"urn:..."
            where.fail(f"'{token}' has an empty namespace")
        return TypeRef(name, self.namespace(Token(ns, False), where), where)

    def qualified_tokens(self, tokens, index, where):
        """Reads Name@ns where ns may be a quoted literal written right after the '@'."""
        token = tokens[index]
        if token.endswith("@") and index + 1 < len(tokens) and tokens[index + 1].quoted:
            return TypeRef(token[:-1], self.namespace(tokens[index + 1], where), where), index + 2
        return self.qualified(token, where), index + 1

    def options(self, tokens, where, allowed):
        found = {}
        index = 0
        while index < len(tokens):
            word = tokens[index]
            if word not in allowed or index + 1 >= len(tokens):
                where.fail(f"unexpected '{word}'")
            found[str(word)] = tokens[index + 1]
            index += 2
        return found

    def outer_line(self, tokens, where):
        keyword_ = tokens[0]
        module = self.module
        if keyword_ == "module":
            if len(tokens) not in (2, 4) or (len(tokens) == 4 and tokens[2] != "namespace"):
                where.fail("expected: module Name [namespace cpp::namespace]")
            if module.name and module.name != tokens[1]:
                where.fail(f"module {tokens[1]} in the files of module {module.name}")
            module.name = str(tokens[1])
            if len(tokens) == 4:
                module.cpp_namespace = str(tokens[3])
        elif module.name is None:
            where.fail("the file must begin with its module line")
        elif keyword_ == "namespace":
            if len(tokens) != 4 or tokens[2] != "=" or not tokens[3].quoted:
                where.fail('expected: namespace alias = "pattern with {section.key|default}"')
            alias = str(tokens[1])
            if alias in ROLES or alias in module.aliases:
                where.fail(f"namespace {alias} is already defined")
            module.aliases[alias] = Namespace(
                "alias:" + alias, f"::duvka::soap::ExpandNamespace({c_string(tokens[3])})", alias)
        elif keyword_ == "enum":
            ref, index = self.qualified_tokens(tokens, 1, where)
            extra = self.options(tokens[index:], where, {"type"})
            self.block = Enumeration(ref.name, ref.namespace, str(extra.get("type", ref.name)), where)
            module.declarations.append(self.block)
        elif keyword_ == "array":
            ref, index = self.qualified_tokens(tokens, 1, where)
            if index >= len(tokens) or tokens[index] != "of":
                where.fail("expected: array Name@Namespace of Item[@Namespace] [type CppName] [item ItemName]")
            item, index = self.qualified_tokens(tokens, index + 1, where)
            extra = self.options(tokens[index:], where, {"type", "item"})
            module.declarations.append(Array(ref.name, ref.namespace, str(extra.get("type", ref.name)), item,
                                             extra.get("item"), where))
        elif keyword_ == "type":
            ref, index = self.qualified_tokens(tokens, 1, where)
            extra = self.options(tokens[index:], where, {"class", "element"})
            self.block = ComplexType(ref.name, ref.namespace, str(extra.get("class", ref.name + "2")),
                                     str(extra.get("element", ref.name)), where)
            module.declarations.append(self.block)
        elif keyword_ == "port":
            ref, index = self.qualified_tokens(tokens, 1, where)
            port = Port(ref.name, ref.namespace, where)
            rest = tokens[index:]
            while rest:
                word = rest[0]
                if word == "options" and len(rest) > 1 and rest[1] == "document":
                    port.document = True
                elif word == "methodinfo" and len(rest) > 1 and rest[1] == "none":
                    port.method_info = False
                elif word == "action" and len(rest) > 1:
                    port.action = "" if rest[1] == "empty" and not rest[1].quoted else str(rest[1])
                elif word in ("guid", "encoding") and len(rest) > 1:
                    setattr(port, str(word), str(rest[1]))
                else:
                    where.fail(f"unexpected '{word}' in the port line")
                rest = rest[2:]
            if not port.guid:
                where.fail("a port needs its guid")
            self.block = port
            module.ports.append(port)
        else:
            where.fail(f"unknown declaration '{keyword_}'")

    def inner_line(self, tokens, where):
        block = self.block
        if isinstance(block, Enumeration):
            if len(tokens) not in (1, 3) or (len(tokens) == 3 and tokens[1] != "as"):
                where.fail('expected: "wire name" [as CppName]')
            cpp = str(tokens[2]) if len(tokens) == 3 else enumerator_identifier(tokens[0])
            block.values.append((str(tokens[0]), cpp))
        elif isinstance(block, ComplexType):
            if len(tokens) < 2:
                where.fail("expected: MemberName Type[@Namespace] [flags] [item ItemName]")
            ref, index = self.qualified_tokens(tokens, 1, where)
            marks, item_name = self.flags(tokens[index:], where)
            block.members.append(Member(str(tokens[0]), ref, marks, item_name, where))
        elif isinstance(block, Port):
            if tokens[0] == "operation":
                if len(tokens) < 4 or tokens[2] != "returns":
                    where.fail("expected: operation Name returns Type[@Namespace]|none")
                result = None if tokens[3] == "none" else self.qualified_tokens(tokens, 3, where)[0]
                block.operations.append(Operation(str(tokens[1]), result, where))
            elif tokens[0] == "param":
                if not block.operations:
                    where.fail("a param line follows its operation line")
                if len(tokens) < 3:
                    where.fail("expected: param name Type[@Namespace] [flags] [item ItemName]")
                ref, index = self.qualified_tokens(tokens, 2, where)
                marks, item_name = self.flags(tokens[index:], where)
                block.operations[-1].params.append(Member(str(tokens[1]), ref, marks, item_name, where))
            else:
                where.fail("expected an operation or param line")
        else:
            where.fail("an indented line outside an enum, type or port block")

    def flags(self, tokens, where):
        marks, item_name = 0, None
        index = 0
        while index < len(tokens):
            word = tokens[index]
            if word == "item":
                index += 1
                if index < len(tokens) and tokens[index] == "element":
                    index += 1
                if index >= len(tokens):
                    where.fail("item needs the item element name")
                item_name = str(tokens[index])
            elif word in MARKS:
                marks |= MARKS[word]
            else:
                where.fail(f"unknown flag '{word}'")
            index += 1
        return marks, item_name


def strip_comment(line):
    """Drops a '#' comment that is not inside a quoted word."""
    quoted = False
    for index, char in enumerate(line):
        if char == '"':
            quoted = not quoted
        elif char == "#" and not quoted:
            return line[:index]
    return line


class Resolver:
    def __init__(self, module):
        self.module = module
        self.by_name = {}
        for declaration in module.declarations:
            key = (declaration.xml, declaration.namespace.key)
            if key in self.by_name:
                declaration.where.fail(f"{declaration.xml}@{declaration.namespace.text} is declared twice")
            self.by_name[key] = declaration
        self.check_cpp_names()

    def check_cpp_names(self):
        seen = {}
        names = []
        for declaration in self.module.declarations:
            if isinstance(declaration, ComplexType):
                names += [(declaration.cls, declaration), (declaration.element, declaration)]
            else:
                names.append((declaration.cpp, declaration))
                if isinstance(declaration, Array):
                    names.append((declaration.cpp + "Info", declaration))
        names += [(port.name, port) for port in self.module.ports]
        for name, declaration in names:
            if not IDENTIFIER.match(name) or name in CPP_RESERVED:
                declaration.where.fail(f"'{name}' cannot be a C++ name")
            if name in seen:
                declaration.where.fail(f"C++ name {name} is already taken at line {seen[name].where.line}")
            seen[name] = declaration

    def resolve(self, ref, kinds=("enumeration", "array", "complex type")):
        if ref.builtin:
            return
        target = self.by_name.get((ref.name, ref.namespace.key))
        if target is None:
            ref.where.fail(f"{ref.describe()} is not declared in module {self.module.name}")
        if target.kind not in kinds:
            ref.where.fail(f"{ref.describe()} is a {target.kind} where {' or '.join(kinds)} is expected")
        ref.target = target

    def run(self):
        for declaration in self.module.declarations:
            if isinstance(declaration, Array):
                self.resolve(declaration.item, ("enumeration", "complex type"))
                if declaration.item.builtin and declaration.item.name not in ARRAY_ITEM_BUILTINS:
                    declaration.where.fail(f"arrays of {declaration.item.name} are not supported")
            elif isinstance(declaration, Enumeration):
                self.check_enumeration(declaration)
            elif isinstance(declaration, ComplexType):
                self.check_type(declaration)
        for port in self.module.ports:
            for operation in port.operations:
                if operation.result is not None:
                    self.resolve(operation.result)
                for param in operation.params:
                    self.resolve(param.ref)
                    self.check_value(param)

    def check_enumeration(self, enumeration):
        if not enumeration.values:
            enumeration.where.fail(f"enumeration {enumeration.xml} has no values")
        wires = [wire for wire, _ in enumeration.values]
        cpps = [cpp for _, cpp in enumeration.values]
        for names, what in ((wires, "value"), (cpps, "C++ enumerator")):
            twice = {name for name in names if names.count(name) > 1}
            if twice:
                enumeration.where.fail(f"{what} {sorted(twice)[0]} occurs twice in {enumeration.xml}")
        for cpp in cpps:
            if not IDENTIFIER.match(cpp) or cpp in CPP_RESERVED:
                enumeration.where.fail(f"'{cpp}' cannot be a C++ enumerator; name it with 'as'")

    def check_type(self, complex_type):
        taken = {}
        for member in complex_type.members:
            self.resolve(member.ref)
            self.check_value(member)
            for name in (member.cpp, "Set" + member.name, member.name + "_Specified", "F" + member.name,
                         "F" + member.name + "_Specified"):
                if name in taken:
                    member.where.fail(f"C++ name {name} of member {member.name} is already taken")
                taken[name] = member
            if member.cpp == complex_type.cls:
                member.where.fail(f"member {member.name} bears the name of its class; rename the class")
        if "StaticClassInfo" in taken or "GetClassInfo" in taken:
            complex_type.where.fail("a member name clashes with the message base class")

    @staticmethod
    def check_value(member):
        is_array = isinstance(member.ref.target, Array)
        if member.item_name is not None and not is_array:
            member.where.fail(f"{member.name} has an item element but is not an array")
        if member.marks & MARKS["unbounded"] and not is_array:
            member.where.fail(f"{member.name} is unbounded but is not an array")
        if member.ref.builtin and member.ref.name == "byte":
            member.where.fail("byte is an array item type only")


class Generator:
    def __init__(self, module, include_folder):
        self.module = module
        self.include_folder = include_folder
        self.cpp_namespace = module.cpp_namespace or f"duvka::services::{module.name}"
        self.types = [d for d in module.declarations if isinstance(d, ComplexType)]
        self.enums = [d for d in module.declarations if isinstance(d, Enumeration)]
        self.arrays = [d for d in module.declarations if isinstance(d, Array)]

    def q(self, name):
        return f"::{self.cpp_namespace}::{name}"

    def field_type(self, ref):
        if ref.builtin:
            return BUILTINS[ref.name][0] if ref.name != "byte" else "std::uint8_t"
        target = ref.target
        if isinstance(target, ComplexType):
            return self.q(target.cls) + "*"
        return self.q(target.cpp)

    def param_type(self, ref):
        if ref.builtin:
            return BUILTINS[ref.name][1]
        if isinstance(ref.target, Array):
            return f"const {self.field_type(ref)}&"
        return self.field_type(ref)

    @staticmethod
    def owns(member):
        if member.ref.builtin:
            return member.ref.name in OWNED_BUILTINS
        return isinstance(member.ref.target, ComplexType)

    @staticmethod
    def owns_array(member):
        target = member.ref.target
        return isinstance(target, Array) and (
            isinstance(target.item.target, ComplexType) or target.item.name in OWNED_BUILTINS)

    @staticmethod
    def optional(member):
        return bool(member.marks & MARKS["optional"])

    # ----- header -------------------------------------------------------------------------
    def header(self):
        out = [
            "#pragma once",
            f"// Generated from the message declarations of module {self.module.name}; do not edit.",
            "#include <cstdint>",
            "#include <string>",
            "#include <vector>",
            "",
            '#include "platform/soap/Base64.h"',
            '#include "platform/soap/TInvokableClassRegistry.h"',
            '#include "platform/soap/TRemotable.h"',
            '#include "platform/soap/TXSDateTime.h"',
            '#include "platform/soap/TXSDecimal.h"',
            '#include "platform/soap/TypeInfo.h"',
            '#include "platform/soap/Variant.h"',
            "",
            f"namespace {self.cpp_namespace} {{",
            "",
        ]
        for complex_type in self.types:
            out.append(f"class {complex_type.cls};")
            out.append(f"class {complex_type.element};")
        out.append("")
        for enumeration in self.enums:
            enumerators = ", ".join(cpp for _, cpp in enumeration.values)
            out.append(f"enum class {enumeration.cpp} : std::int32_t {{ {enumerators} }};")
        out.append("")
        for array in self.arrays:
            out.append(f"using {array.cpp} = std::vector<{self.field_type(array.item)}>;")
            out.append(f"const ::duvka::soap::ArrayInfo& {array.cpp}Info();")
        out.append("")
        for complex_type in self.types:
            out += self.class_declaration(complex_type)
        for port in self.module.ports:
            out += self.port_declaration(port)
        out += [
            "// Registers the module's ports and types once; a second call does nothing",
            "// until FinalizeModule has undone the first.",
            "void InitializeModule();",
            "// Undoes one InitializeModule; takes nothing out of the registries.",
            "void FinalizeModule();",
            "",
            f"}}  // namespace {self.cpp_namespace}",
            "",
        ]
        if self.enums:
            out.append("namespace duvka::soap {")
            for enumeration in self.enums:
                out.append(f"template <>\nstruct EnumTraits<{self.q(enumeration.cpp)}> {{")
                out.append("  static const EnumInfo& Info();\n};")
            out.append("}  // namespace duvka::soap")
        return "\n".join(out) + "\n"

    def class_declaration(self, complex_type):
        cls = complex_type.cls
        out = [
            f"// {complex_type.xml} ({complex_type.namespace.text})",
            f"class {cls} : public ::duvka::soap::TRemotable {{",
            " public:",
            f"  {cls}() = default;",
        ]
        if any(self.owns(m) or self.owns_array(m) for m in complex_type.members):
            out.append(f"  ~{cls}() override;")
        out += [
            "  static const ::duvka::soap::ClassInfo& StaticClassInfo();",
            "  const ::duvka::soap::ClassInfo& GetClassInfo() const override { return StaticClassInfo(); }",
        ]
        for member in complex_type.members:
            field = self.field_type(member.ref)
            getter = f"const {field}&" if member.ref.builtin and member.ref.name in ("string", "anyType", "base64Binary") \
                or isinstance(member.ref.target, Array) else field
            out.append(f"  {getter} {member.cpp}() const {{ return F{member.name}; }}")
            out.append(self.setter_declaration(member))
            if self.optional(member):
                out.append(f"  bool {member.name}_Specified() const {{ return F{member.name}_Specified; }}")
        out.append("\n private:")
        if complex_type.members:
            out += ["  static void* FieldOf(::duvka::soap::TRemotable& object, int index);",
                    "  static bool* FlagOf(::duvka::soap::TRemotable& object, int index);"]
        for member in complex_type.members:
            field = self.field_type(member.ref)
            out.append(f"  {field} F{member.name}{{}};")
            if self.optional(member):
                out.append(f"  bool F{member.name}_Specified = false;")
        out += [
            "};",
            "",
            f"// The global element {complex_type.xml} ({complex_type.namespace.text}).",
            f"class {complex_type.element} : public {self.q(cls)} {{",
            " public:",
            "  static const ::duvka::soap::ClassInfo& StaticClassInfo();",
            "  const ::duvka::soap::ClassInfo& GetClassInfo() const override { return StaticClassInfo(); }",
            "};",
            "",
        ]
        return out

    def setter_declaration(self, member):
        """A setter that owns nothing is defined in the class; the others in the source."""
        is_array = isinstance(member.ref.target, Array)
        value = self.field_type(member.ref) if is_array else self.param_type(member.ref)
        if self.owns(member) or self.owns_array(member):
            return f"  void Set{member.name}({value} value);"
        store = f"F{member.name} = {'std::move(value)' if is_array else 'value'};"
        flag = f" F{member.name}_Specified = true;" if self.optional(member) else ""
        return f"  void Set{member.name}({value} value) {{ {store}{flag} }}"

    def port_declaration(self, port):
        out = [f"// Port {port.name} ({port.namespace.text})",
               f"class {port.name} : public ::duvka::soap::IInvokable {{", " public:",
               "  static const ::duvka::soap::InterfaceInfo& StaticInterfaceInfo();"]
        for operation in port.operations:
            result = "void" if operation.result is None else self.param_type(operation.result)
            if result.startswith("const "):
                result = self.field_type(operation.result)
            params = ", ".join(f"{self.param_type(p.ref)} {p.cpp}" for p in operation.params)
            out.append(f"  virtual {result} {operation.name}({params}) = 0;")
        out += ["};", ""]
        return out

    # ----- source -------------------------------------------------------------------------
    def preamble(self):
        header = f"{self.include_folder}/{self.module.name}.h" if self.include_folder else f"{self.module.name}.h"
        return [
            f"// Generated from the message declarations of module {self.module.name}; do not edit.",
            f'#include "{header}"',
            "",
            '#include "platform/soap/Describe.h"',
            '#include "platform/soap/ModuleRegistration.h"',
            '#include "platform/soap/Namespaces.h"',
            "",
        ]

    def source(self):
        """Enumerations, arrays, ports and the module's registration."""
        out = self.preamble()
        if self.enums:
            out.append("namespace duvka::soap {")
            for enumeration in self.enums:
                names = ", ".join(c_string(wire) for wire, _ in enumeration.values)
                out += [
                    f"const EnumInfo& EnumTraits<{self.q(enumeration.cpp)}>::Info() {{",
                    f"  static constexpr std::string_view names[] = {{{names}}};",
                    f"  static const EnumInfo info = DescribeEnum<{self.q(enumeration.cpp)}>({c_string(enumeration.cpp)}, names);",
                    "  return info;",
                    "}",
                ]
            out += ["}  // namespace duvka::soap", ""]
        out += [f"namespace {self.cpp_namespace} {{", ""]
        for array in self.arrays:
            out += [
                f"const ::duvka::soap::ArrayInfo& {array.cpp}Info() {{",
                f"  static const ::duvka::soap::ArrayInfo info = ::duvka::soap::DescribeArray<{array.cpp}>({c_string(array.cpp)});",
                "  return info;",
                "}",
                "",
            ]
        for port in self.module.ports:
            out += self.port_definition(port)
        out += self.registration()
        out += [f"}}  // namespace {self.cpp_namespace}", ""]
        return "\n".join(out)

    def type_sources(self, count):
        """The message classes spread over `count` sources, in declaration order."""
        sources = []
        for index in range(count):
            chunk = self.types[index * len(self.types) // count:(index + 1) * len(self.types) // count]
            out = self.preamble() + [f"namespace {self.cpp_namespace} {{", ""]
            for complex_type in chunk:
                out += self.class_definition(complex_type)
            out += [f"}}  // namespace {self.cpp_namespace}", ""]
            sources.append("\n".join(out))
        return sources

    def value_type(self, ref):
        """The C++ text of the ValueType of a member or parameter of type `ref`."""
        kind, enum, cls, array = None, "nullptr", "nullptr", "nullptr"
        target = ref.target
        if ref.builtin and ref.name == "base64Binary":
            kind, array = "Array", "&::duvka::soap::ByteArrayInfo"
        elif ref.builtin:
            kind = {"string": "String", "int": "Int", "long": "Long", "double": "Double", "boolean": "Boolean",
                    "decimal": "Decimal", "dateTime": "DateTime", "anyType": "AnyType"}[ref.name]
        elif isinstance(target, Enumeration):
            kind, enum = "Enum", f"&::duvka::soap::EnumTraits<{self.q(target.cpp)}>::Info"
        elif isinstance(target, ComplexType):
            kind, cls = "Object", f"&{self.q(target.cls)}::StaticClassInfo"
        else:
            kind, array = "Array", f"&{self.q(target.cpp)}Info"
        return f"{{::duvka::soap::ValueKind::{kind}, {enum}, {cls}, {array}}}"

    def class_definition(self, complex_type):
        cls = complex_type.cls
        out = []
        arrays = [m for m in complex_type.members if self.owns_array(m)]
        objects = [m for m in complex_type.members if self.owns(m)]
        if arrays or objects:
            out.append(f"{cls}::~{cls}() {{")
            out += [f"  ::duvka::soap::ReleaseOwnedArray(F{m.name});" for m in arrays]
            out += [f"  ::duvka::soap::ReleaseOwned(F{m.name});" for m in objects]
            out += ["}", ""]
        for member in complex_type.members:
            if not (self.owns(member) or self.owns_array(member)):
                continue
            is_array = isinstance(member.ref.target, Array)
            value = self.field_type(member.ref) if is_array else self.param_type(member.ref)
            release = "ReplaceOwnedArray" if is_array else "ReplaceOwned"
            out.append(f"void {cls}::Set{member.name}({value} value) {{")
            out.append(f"  ::duvka::soap::{release}(F{member.name}, {'std::move(value)' if is_array else 'value'});")
            if self.optional(member):
                out.append(f"  F{member.name}_Specified = true;")
            out += ["}", ""]
        if complex_type.members:
            out += [f"void* {cls}::FieldOf(::duvka::soap::TRemotable& object, int index) {{",
                    f"  auto& self = static_cast<{cls}&>(object);", "  switch (index) {"]
            out += [f"    case {i}: return &self.F{m.name};" for i, m in enumerate(complex_type.members)]
            out += ["  }", "  return nullptr;", "}", ""]
            flagged = [(i, m) for i, m in enumerate(complex_type.members) if self.optional(m)]
            out.append(f"bool* {cls}::FlagOf(::duvka::soap::TRemotable& object, int index) {{")
            if flagged:
                out += [f"  auto& self = static_cast<{cls}&>(object);", "  switch (index) {"]
                out += [f"    case {i}: return &self.F{m.name}_Specified;" for i, m in flagged]
                out += ["  }"]
            else:
                out += ["  (void)object;", "  (void)index;"]
            out += ["  return nullptr;", "}", ""]
        out.append(f"const ::duvka::soap::ClassInfo& {cls}::StaticClassInfo() {{")
        if complex_type.members:
            out.append("  static const ::duvka::soap::MemberInfo members[] = {")
            for index, member in enumerate(complex_type.members):
                out.append(f"      {{{c_string(member.name)}, {member.marks}, {self.value_type(member.ref)}, {index}, "
                           f"&FieldOf, &FlagOf}},")
            out.append("  };")
            members = "members"
        else:
            members = "{}"
        out += [
            f"  static const ::duvka::soap::ClassInfo info = ::duvka::soap::DescribeClass<{cls}>({c_string(cls)}, nullptr, {members});",
            "  return info;",
            "}",
            "",
            f"const ::duvka::soap::ClassInfo& {complex_type.element}::StaticClassInfo() {{",
            f"  static const ::duvka::soap::ClassInfo info = ::duvka::soap::DescribeClass<{complex_type.element}>("
            f"{c_string(complex_type.element)}, &{cls}::StaticClassInfo(), {{}});",
            "  return info;",
            "}",
            "",
        ]
        return out

    def port_definition(self, port):
        out = [f"const ::duvka::soap::InterfaceInfo& {port.name}::StaticInterfaceInfo() {{"]
        operations = []
        for index, operation in enumerate(port.operations):
            if operation.params:
                names = ", ".join(c_string(p.name) for p in operation.params)
                out.append(f"  static constexpr std::string_view params{index}[] = {{{names}}};")
                operations.append(f"      {{{c_string(operation.name)}, params{index}}},")
            else:
                operations.append(f"      {{{c_string(operation.name)}, {{}}}},")
        if operations:
            out += ["  static const ::duvka::soap::OperationInfo operations[] = {"] + operations + ["  };"]
        listed = "operations" if operations else "{}"
        out += [f"  static const ::duvka::soap::InterfaceInfo info{{{c_string(port.name)}, {c_string(port.guid)}, {listed}}};",
                "  return info;", "}", ""]
        return out

    def registration(self):
        namespaces = {}

        def ns(namespace):
            if namespace.key not in namespaces:
                namespaces[namespace.key] = (len(namespaces), namespace)
            return namespaces[namespace.key][0]

        tables = ["namespace {", "", "int initializationCounter = 0;", ""]
        ports = [self.port_registration(port, ns, tables) for port in self.module.ports]
        types = []
        for declaration in self.module.declarations:
            name = c_string(declaration.xml)
            if isinstance(declaration, (Enumeration, Array)):
                getter = f"TypeOf{declaration.cpp}"
                info = (f"::duvka::soap::EnumTraits<{declaration.cpp}>::Info()" if isinstance(declaration, Enumeration)
                        else f"{declaration.cpp}Info()")
                tables.append(f"const ::duvka::soap::TypeInfo& {getter}() {{ return {info}; }}")
                external = name if declaration.cpp != declaration.xml else '""'
                types.append(f"    {{::duvka::soap::TypeRegistration::XSInfo, nullptr, &{getter}, "
                             f"{ns(declaration.namespace)}, {c_string(declaration.cpp)}, {external}}},")
                continue
            types.append(f"    {{::duvka::soap::TypeRegistration::XSClass, &{declaration.cls}::StaticClassInfo, nullptr, "
                         f"{ns(declaration.namespace)}, {c_string(declaration.cls)}, {name}}},")
            for member in declaration.members:
                target = member.ref.target
                if isinstance(target, Array) and not (target.item.builtin and target.item.name == "byte"):
                    item = member.item_name or self.item_name(target)
                    types.append(f"    {{::duvka::soap::TypeRegistration::ExternalPropName, "
                                 f"&{declaration.cls}::StaticClassInfo, nullptr, -1, {c_string(member.name)}, "
                                 f"{c_string(item)}}},")
            external = name if declaration.element != declaration.xml else '""'
            types.append(f"    {{::duvka::soap::TypeRegistration::XSClass, &{declaration.element}::StaticClassInfo, "
                         f"nullptr, {ns(declaration.namespace)}, {c_string(declaration.element)}, {external}}},")
        if ports:
            tables += ["", "constexpr ::duvka::soap::PortRegistration kPorts[] = {"] + ports + ["};"]
        if types:
            tables += ["", "constexpr ::duvka::soap::TypeRegistration kTypes[] = {"] + types + ["};"]
        tables += ["", "}  // namespace", ""]
        out = tables + ["void InitializeModule() {", "  if (initializationCounter-- != 0) return;"]
        if namespaces:
            out.append("  const std::string namespaces[] = {")
            out += [f"      {namespace.expression},  // {namespace.text}" for _, namespace in namespaces.values()]
            out.append("  };")
        if ports:
            out.append("  ::duvka::soap::RegisterPorts(::duvka::soap::InvRegistry(), namespaces, kPorts);")
        if types:
            out.append("  ::duvka::soap::RegisterTypes(::duvka::soap::RemClassRegistry(), namespaces, kTypes);")
        out += ["}", "", "void FinalizeModule() { ++initializationCounter; }", ""]
        return out

    @staticmethod
    def item_name(array):
        if array.item_name:
            return array.item_name
        return array.item.name if array.item.builtin else array.item.target.xml

    def port_registration(self, port, ns, tables):
        """Adds the port's operation tables to `tables` and answers its PortRegistration line."""
        operations = []
        for index, operation in enumerate(port.operations):
            params = []
            for param in operation.params:
                target = param.ref.target
                if param.marks == 0 and target is None:
                    continue
                item = '""'
                if isinstance(target, Array) and not (target.item.builtin and target.item.name == "byte"):
                    item = c_string(param.item_name or self.item_name(target))
                params.append(f"    {{{c_string(param.name)}, {ns(target.namespace) if target else -1}, {item}, "
                              f"{param.marks}}},")
            listed = "{}"
            if params:
                listed = f"k{port.name}Params{index}"
                tables += [f"constexpr ::duvka::soap::ParamRegistration {listed}[] = {{"] + params + ["};"]
            result = operation.result
            result_ns = ns(result.target.namespace) if result is not None and result.target is not None else -1
            operations.append(f"    {{{c_string(operation.name)}, {listed}, {result_ns}}},")
        listed = "{}"
        if operations:
            listed = f"k{port.name}Operations"
            tables += [f"constexpr ::duvka::soap::OperationRegistration {listed}[] = {{"] + operations + ["};"]
        action = "nullptr" if port.action is None else c_string(port.action)
        options = "::duvka::soap::ioDocument" if port.document else "0"
        return (f"    {{&{port.name}::StaticInterfaceInfo, {ns(port.namespace)}, {c_string(port.encoding)}, {action}, "
                f"{options}, {'true' if port.method_info else 'false'}, {listed}}},")


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as stream:
            if stream.read() == text:
                return
    with open(path, "w", encoding="utf-8") as stream:
        stream.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True)
    parser.add_argument("--include-folder", default="")
    parser.add_argument("--type-files", type=int, default=1,
                        help="how many sources the message classes are spread over")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args(argv)
    module = Module()
    try:
        reader = Parser(module)
        for path in args.files:
            reader.parse_file(path)
        if module.name is None:
            raise DeclarationError(f"{args.files[0]}: no module line")
        Resolver(module).run()
    except DeclarationError as error:
        print(f"soapgen: {error}", file=sys.stderr)
        return 1
    generator = Generator(module, args.include_folder)
    if generator.types and args.type_files < 1:
        print(f"soapgen: module {module.name} has message types but no source for them", file=sys.stderr)
        return 1
    os.makedirs(args.output, exist_ok=True)
    write_if_changed(os.path.join(args.output, module.name + ".h"), generator.header())
    write_if_changed(os.path.join(args.output, module.name + ".cpp"), generator.source())
    for number, text in enumerate(generator.type_sources(args.type_files), 1):
        write_if_changed(os.path.join(args.output, f"{module.name}Types{number}.cpp"), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
