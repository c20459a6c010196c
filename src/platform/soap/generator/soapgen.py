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
    "short": ("std::int16_t", "std::int16_t"),
    "unsignedByte": ("std::uint8_t", "std::uint8_t"),
    "int": ("std::int32_t", "std::int32_t"),
    "long": ("std::int64_t", "std::int64_t"),
    "double": ("double", "double"),
    "boolean": ("bool", "bool"),
    "decimal": ("::duvka::soap::TXSDecimal*", "::duvka::soap::TXSDecimal*"),
    "dateTime": ("::duvka::soap::TXSDateTime*", "::duvka::soap::TXSDateTime*"),
    "anyType": ("::duvka::soap::Variant", "const ::duvka::soap::Variant&"),
    "base64Binary": ("::duvka::soap::TByteDynArray", "const ::duvka::soap::TByteDynArray&"),
    # An XML document held by shared reference; not an XML Schema type.
    "xmldocument": ("::duvka::soap::XMLDocumentRef", "const ::duvka::soap::XMLDocumentRef&"),
}
BY_REFERENCE_BUILTINS = {"string", "anyType", "base64Binary", "xmldocument"}
VALUE_KINDS = {"string": "String", "short": "Short", "unsignedByte": "Byte", "int": "Int", "long": "Long",
               "double": "Double", "boolean": "Boolean", "decimal": "Decimal", "dateTime": "DateTime",
               "anyType": "AnyType", "xmldocument": "XmlDocument"}
OWNED_BUILTINS = {"decimal", "dateTime"}
SCALAR_BASES = {"string", "short", "unsignedByte", "int", "long", "double", "boolean"}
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


class Scalar:
    """A named XML type whose values are those of a built-in scalar."""
    kind = "scalar"

    def __init__(self, xml, namespace, cpp, base, where):
        self.xml, self.namespace, self.cpp, self.base, self.where = xml, namespace, cpp, base, where


NO_ITEM_NAME = ""  # `item none`: no item element name is registered


class Member:
    def __init__(self, name, ref, marks, item_name, where):
        self.name, self.ref, self.marks, self.item_name, self.where = name, ref, marks, item_name, where
        self.cpp = cpp_identifier(name)


class ComplexType:
    kind = "complex type"

    def __init__(self, xml, namespace, cls, element, where):
        # element: the element class registered right after the type, or None
        self.xml, self.namespace, self.cls, self.element, self.where = xml, namespace, cls, element, where
        self.element_apart = None  # the element class an `element` line declares for it
        self.members = []

    @property
    def cpp(self):
        return self.cls


def element_class(declaration):
    """The C++ name of a complex type's element class; None when it has none."""
    if not isinstance(declaration, ComplexType):
        return None
    return declaration.element or declaration.element_apart


class Element:
    """The element class of a type declared `element none`, registered where this line stands."""

    def __init__(self, ref, cls, where):
        self.ref, self.cls, self.where = ref, cls, where


DEFAULT_RESULT_MARKS = MARKS["optional"] | MARKS["nillable"]


class Operation:
    def __init__(self, name, result, where):
        self.name, self.result, self.where = name, result, where
        self.result_element = False  # answers the element class of the result type
        self.result_name = name + "Result"
        self.result_marks = DEFAULT_RESULT_MARKS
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
        self.declarations = []  # enumerations, arrays, scalars, complex types and elements in file order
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
            self.block.named = "type" in extra
            module.declarations.append(self.block)
        elif keyword_ == "array":
            ref, index = self.qualified_tokens(tokens, 1, where)
            if index >= len(tokens) or tokens[index] != "of":
                where.fail("expected: array Name@Namespace of Item[@Namespace] [type CppName] [item ItemName]")
            item, index = self.qualified_tokens(tokens, index + 1, where)
            extra = self.options(tokens[index:], where, {"type", "item"})
            array = Array(ref.name, ref.namespace, str(extra.get("type", ref.name)), item, extra.get("item"), where)
            array.named = "type" in extra
            module.declarations.append(array)
        elif keyword_ == "scalar":
            ref, index = self.qualified_tokens(tokens, 1, where)
            if index + 1 >= len(tokens) or tokens[index] != "of":
                where.fail("expected: scalar Name@Namespace of builtin [type CppName]")
            base = str(tokens[index + 1])
            if base not in SCALAR_BASES:
                where.fail(f"named scalars of {base} are not supported")
            extra = self.options(tokens[index + 2:], where, {"type"})
            scalar = Scalar(ref.name, ref.namespace, str(extra.get("type", ref.name)), base, where)
            scalar.named = "type" in extra
            module.declarations.append(scalar)
        elif keyword_ == "element":
            ref, index = self.qualified_tokens(tokens, 1, where)
            extra = self.options(tokens[index:], where, {"class"})
            module.declarations.append(Element(ref, str(extra.get("class", ref.name)), where))
        elif keyword_ == "type":
            ref, index = self.qualified_tokens(tokens, 1, where)
            extra = self.options(tokens[index:], where, {"class", "element"})
            element = extra.get("element", ref.name)
            element = None if element == "none" and not element.quoted else str(element)
            self.block = ComplexType(ref.name, ref.namespace, str(extra.get("class", ref.name + "2")), element, where)
            self.block.named = "class" in extra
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
                    where.fail("expected: operation Name returns Type[@Namespace]|none [result Name] [flags]")
                operation = Operation(str(tokens[1]), None, where)
                if tokens[3] != "none":
                    index = 3
                    if tokens[3] == "element" and len(tokens) > 4:
                        operation.result_element, index = True, 4
                    operation.result, index = self.qualified_tokens(tokens, index, where)
                    rest = tokens[index:]
                    if len(rest) >= 2 and rest[0] == "result":
                        operation.result_name = str(rest[1])
                        rest = rest[2:]
                    if rest:
                        operation.result_marks, item_name = self.flags(rest, where)
                        if item_name is not None:
                            where.fail("the result's item element is its array's")
                elif len(tokens) > 4:
                    where.fail(f"unexpected '{tokens[4]}' after returns none")
                block.operations.append(operation)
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
                item_name = NO_ITEM_NAME if tokens[index] == "none" and not tokens[index].quoted else str(tokens[index])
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
        self.by_name = {}  # (XML name, namespace key): declarations, twins included
        self.by_cpp = {}  # (C++ name, namespace key): declaration
        for declaration in module.declarations:
            if isinstance(declaration, Element):
                continue
            key = (declaration.xml, declaration.namespace.key)
            # A twin (a second type of the same XML name and namespace) states its own C++ name.
            if key in self.by_name and not declaration.named:
                declaration.where.fail(f"{declaration.xml}@{declaration.namespace.text} is declared twice")
            self.by_name.setdefault(key, []).append(declaration)
            self.by_cpp[(declaration.cpp, declaration.namespace.key)] = declaration
        self.check_cpp_names()

    def check_cpp_names(self):
        seen = {}
        names = []
        for declaration in self.module.declarations:
            if isinstance(declaration, ComplexType):
                names.append((declaration.cls, declaration))
                if declaration.element:
                    names.append((declaration.element, declaration))
            elif isinstance(declaration, Element):
                names.append((declaration.cls, declaration))
            else:
                names.append((declaration.cpp, declaration))
                if isinstance(declaration, (Array, Scalar)):
                    names.append((declaration.cpp + "Info", declaration))
        names += [(port.name, port) for port in self.module.ports]
        for name, declaration in names:
            if not IDENTIFIER.match(name) or name in CPP_RESERVED:
                declaration.where.fail(f"'{name}' cannot be a C++ name")
            if name in seen:
                declaration.where.fail(f"C++ name {name} is already taken at line {seen[name].where.line}")
            seen[name] = declaration

    def resolve(self, ref, kinds=("enumeration", "array", "scalar", "complex type")):
        """A reference names the declaration of that XML name; of twins, the one of that C++ name."""
        if ref.builtin:
            return
        candidates = self.by_name.get((ref.name, ref.namespace.key), [])
        target = candidates[0] if len(candidates) == 1 else self.by_cpp.get((ref.name, ref.namespace.key))
        if target is None and candidates:
            ref.where.fail(f"{ref.describe()} names twins: name the one meant by its C++ name")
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
        elements = set()
        for declaration in self.module.declarations:
            if isinstance(declaration, Element):
                self.resolve(declaration.ref, ("complex type",))
                target = declaration.ref.target
                if target.element or id(target) in elements:
                    declaration.where.fail(f"{declaration.ref.describe()} has its element class already")
                elements.add(id(target))
                target.element_apart = declaration.cls
        for port in self.module.ports:
            for operation in port.operations:
                if operation.result is not None:
                    self.resolve(operation.result)
                    if operation.result_element and element_class(operation.result.target) is None:
                        operation.where.fail(f"{operation.result.describe()} has no element class")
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
        self.scalars = [d for d in module.declarations if isinstance(d, Scalar)]
        self.elements = [d for d in module.declarations if isinstance(d, Element)]

    def q(self, name):
        return f"::{self.cpp_namespace}::{name}"

    def field_type(self, ref):
        if ref.builtin:
            return BUILTINS[ref.name][0] if ref.name != "byte" else "std::uint8_t"
        target = ref.target
        if isinstance(target, ComplexType):
            return self.q(target.cls) + "*"
        return self.q(target.cpp)

    @staticmethod
    def by_reference(ref):
        """Whether a value of this type is passed and answered by const reference."""
        if ref.builtin:
            return ref.name in BY_REFERENCE_BUILTINS
        target = ref.target
        return isinstance(target, Array) or (isinstance(target, Scalar) and target.base in BY_REFERENCE_BUILTINS)

    def param_type(self, ref):
        if ref.builtin:
            return BUILTINS[ref.name][1]
        if self.by_reference(ref):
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
            '#include "platform/soap/XMLDocument.h"',
            "",
            f"namespace {self.cpp_namespace} {{",
            "",
        ]
        for complex_type in self.types:
            out.append(f"class {complex_type.cls};")
            if complex_type.element:
                out.append(f"class {complex_type.element};")
        for element in self.elements:
            out.append(f"class {element.cls};")
        out.append("")
        for enumeration in self.enums:
            enumerators = ", ".join(cpp for _, cpp in enumeration.values)
            out.append(f"enum class {enumeration.cpp} : std::int32_t {{ {enumerators} }};")
        out.append("")
        for array in self.arrays:
            out.append(f"using {array.cpp} = std::vector<{self.field_type(array.item)}>;")
            out.append(f"const ::duvka::soap::ArrayInfo& {array.cpp}Info();")
        for scalar in self.scalars:
            out.append(f"// {scalar.xml} ({scalar.namespace.text}): a {scalar.base} of its own XML name.")
            out.append(f"using {scalar.cpp} = {BUILTINS[scalar.base][0]};")
            out.append(f"const ::duvka::soap::ScalarInfo& {scalar.cpp}Info();")
        out.append("")
        for complex_type in self.types:
            out += self.class_declaration(complex_type)
        for element in self.elements:
            out += self.element_declaration(element.cls, element.ref.target)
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
            getter = f"const {field}&" if self.by_reference(member.ref) else field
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
        out += ["};", ""]
        if complex_type.element:
            out += self.element_declaration(complex_type.element, complex_type)
        return out

    def element_declaration(self, element, complex_type):
        return [
            f"// The global element {complex_type.xml} ({complex_type.namespace.text}).",
            f"class {element} : public {self.q(complex_type.cls)} {{",
            " public:",
            "  static const ::duvka::soap::ClassInfo& StaticClassInfo();",
            "  const ::duvka::soap::ClassInfo& GetClassInfo() const override { return StaticClassInfo(); }",
            "};",
            "",
        ]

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
            if operation.result_element:
                result = self.q(element_class(operation.result.target)) + "*"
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
        for scalar in self.scalars:
            out += [
                f"const ::duvka::soap::ScalarInfo& {scalar.cpp}Info() {{",
                f"  static const ::duvka::soap::ScalarInfo info = ::duvka::soap::DescribeScalar<{scalar.cpp}>({c_string(scalar.cpp)});",
                "  return info;",
                "}",
                "",
            ]
        for element in self.elements:
            out += self.element_definition(element.cls, element.ref.target)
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
            kind = VALUE_KINDS[ref.name]
        elif isinstance(target, Scalar):
            kind = VALUE_KINDS[target.base]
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
        ]
        if complex_type.element:
            out += self.element_definition(complex_type.element, complex_type)
        return out

    @staticmethod
    def element_definition(element, complex_type):
        return [
            f"const ::duvka::soap::ClassInfo& {element}::StaticClassInfo() {{",
            f"  static const ::duvka::soap::ClassInfo info = ::duvka::soap::DescribeClass<{element}>("
            f"{c_string(element)}, &{complex_type.cls}::StaticClassInfo(), {{}});",
            "  return info;",
            "}",
            "",
        ]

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
        def class_registration(cls, complex_type):
            # The external name is given where the class is not named like its XML type.
            external = c_string(complex_type.xml) if cls != complex_type.xml else '""'
            return (f"    {{::duvka::soap::TypeRegistration::XSClass, &{cls}::StaticClassInfo, nullptr, "
                    f"{ns(complex_type.namespace)}, {c_string(cls)}, {external}}},")

        for declaration in self.module.declarations:
            if isinstance(declaration, Element):
                types.append(class_registration(declaration.cls, declaration.ref.target))
                continue
            if isinstance(declaration, (Enumeration, Array, Scalar)):
                getter = f"TypeOf{declaration.cpp}"
                info = (f"::duvka::soap::EnumTraits<{declaration.cpp}>::Info()" if isinstance(declaration, Enumeration)
                        else f"{declaration.cpp}Info()")
                tables.append(f"const ::duvka::soap::TypeInfo& {getter}() {{ return {info}; }}")
                external = c_string(declaration.xml) if declaration.cpp != declaration.xml else '""'
                types.append(f"    {{::duvka::soap::TypeRegistration::XSInfo, nullptr, &{getter}, "
                             f"{ns(declaration.namespace)}, {c_string(declaration.cpp)}, {external}}},")
                continue
            types.append(class_registration(declaration.cls, declaration))
            for member in declaration.members:
                target = member.ref.target
                if member.item_name == NO_ITEM_NAME or not isinstance(target, Array) or self.byte_array(target):
                    continue
                item = member.item_name or self.item_name(target)
                types.append(f"    {{::duvka::soap::TypeRegistration::ExternalPropName, "
                             f"&{declaration.cls}::StaticClassInfo, nullptr, -1, {c_string(member.name)}, "
                             f"{c_string(item)}}},")
            if declaration.element:
                types.append(class_registration(declaration.element, declaration))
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
    def byte_array(array):
        return array.item.builtin and array.item.name == "byte"

    @staticmethod
    def item_name(array):
        if array.item_name:
            return array.item_name
        return array.item.name if array.item.builtin else array.item.target.xml

    @staticmethod
    def entry_namespace(ref, marks, ns):
        """The namespace index of a parameter or result entry; -1 for none (unqualified or built-in)."""
        if ref.target is None or marks & MARKS["unqualified"]:
            return -1
        return ns(ref.target.namespace)

    def entry_item(self, ref, item_name):
        target = ref.target
        if not isinstance(target, Array) or self.byte_array(target) or item_name == NO_ITEM_NAME:
            return '""'
        return c_string(item_name or self.item_name(target))

    def port_registration(self, port, ns, tables):
        """Adds the port's operation tables to `tables` and answers its PortRegistration line."""
        operations = []
        for index, operation in enumerate(port.operations):
            params = []
            for param in operation.params:
                target = param.ref.target
                if param.marks == 0 and target is None:
                    continue
                params.append(f"    {{{c_string(param.name)}, {self.entry_namespace(param.ref, param.marks, ns)}, "
                              f"{self.entry_item(param.ref, param.item_name)}, {param.marks}}},")
            listed = "{}"
            if params:
                listed = f"k{port.name}Params{index}"
                tables += [f"constexpr ::duvka::soap::ParamRegistration {listed}[] = {{"] + params + ["};"]
            # The result element has an entry when its type is declared in the module.
            result = operation.result
            entry = result is not None and result.target is not None
            result_ns = self.entry_namespace(result, operation.result_marks, ns) if entry else -1
            result_item = self.entry_item(result, None) if entry else '""'
            operations.append(f"    {{{c_string(operation.name)}, {listed}, {c_string(operation.result_name)}, "
                              f"{operation.result_marks}, {'true' if entry else 'false'}, {result_ns}, {result_item}}},")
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
