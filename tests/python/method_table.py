"""Reads what Python shows of an operation method (pybind11's signature lines,
numbered ones for the forms of an overloaded name, and each form's docstring)
and compares it with rows of a method table:

    (name, "param: type word = default; ...", result word, docstring)

Type words: int32, uint32, int64, double, bool, an enumeration's name,
"array of T (read)", "list of T", "T (written)", "list of T (written)".
A default is written as Python would write it, and must be shown as the repr
of that very value: 0 and 0.0, or an enumeration member, are told apart.
"""

import re

import Vorn_Zentara as vz

INT = "typing.SupportsInt | typing.SupportsIndex"
FLOAT = "typing.SupportsFloat | typing.SupportsIndex"
ARRAY = "typing.Annotated[numpy.typing.ArrayLike, numpy.{}]"
NUMPY_TYPES = {"int32": "int32", "uint32": "uint32", "uint64": "uint64", "double": "float64"}
INTEGERS = {"int8", "int16", "int32", "int64", "uint8", "uint16", "uint32", "uint64"}


def shown_type(word):
    """What a signature line shows for a parameter of this type word."""
    if word.endswith(" (written)") and not word.startswith("list of"):
        word = word[: -len(" (written)")]
    if word in INTEGERS:
        return INT
    if word == "double":
        return FLOAT
    if word == "bool":
        return "bool"
    if m := re.fullmatch(r"array of (\w+) \(read\)", word):
        return ARRAY.format(NUMPY_TYPES[m[1]])
    if m := re.fullmatch(r"list of (\w+) \(written\)", word):
        return f"list[{shown_type(m[1])}]"
    if m := re.fullmatch(r"list of (\w+)", word):
        return f"collections.abc.Sequence[{shown_type(m[1])}]"
    assert isinstance(getattr(vz, word), type), word
    return f"Vorn_Zentara.{word}"


def shown_result(word):
    return {"—": "None", "uint32": "int"}[word]


def shown_default(text):
    """The repr of the default as written (an enumeration member by its class)."""
    value = eval(text, {name: getattr(vz, name) for name in dir(vz) if name[0].isupper()})
    return repr(value)


def expected_params(cell):
    """[(name, shown type, shown default or None)] of a table's parameter cell."""
    if not cell:
        return []
    params = []
    for item in cell.split("; "):
        name, rest = item.split(": ", 1)
        word, _, default = rest.partition(" = ")
        params.append((name, shown_type(word), shown_default(default) if default else None))
    return params


def split_top(text, sep=", "):
    """Splits at separators outside brackets."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c in "[(<":
            depth += 1
        elif c in "])>":
            depth -= 1
        elif depth == 0 and text.startswith(sep, i):
            parts.append(text[start:i])
            i += len(sep)
            start = i
            continue
        i += 1
    parts.append(text[start:])
    return parts


def parse_signature(name, line):
    m = re.fullmatch(rf"{name}\(self: Vorn_Zentara\.VornConnection((?:, .*)?)\) -> (.+)", line)
    assert m, line
    params = []
    for item in split_top(m[1])[1:]:
        pname, rest = item.split(": ", 1)
        parts = split_top(rest, " = ")
        params.append((pname, parts[0], parts[1] if len(parts) > 1 else None))
    return params, m[2]


def forms(method):
    """[(params, result, docstring)] of each form, in registration order."""
    name = method.__name__
    doc = method.__doc__
    header = f"{name}(*args, **kwargs)\nOverloaded function.\n\n"
    if not doc.startswith(header):
        line, rest = doc.split("\n", 1)
        assert rest.startswith("\n") and rest.endswith("\n"), doc
        return [(*parse_signature(name, line), rest[1:-1])]
    body = doc[len(header):]
    starts = [m for m in re.finditer(rf"(?m)^(\d+)\. (?={name}\(self: )", body)]
    assert [int(m[1]) for m in starts] == list(range(1, len(starts) + 1))
    result = []
    for i, m in enumerate(starts):
        end = starts[i + 1].start() - 2 if i + 1 < len(starts) else len(body) - 1
        assert body[end:end + 2] in ("\n\n", "\n"), body
        line, rest = body[m.end():end].split("\n\n", 1)
        result.append((*parse_signature(name, line), rest))
    return result


def check_rows(name, rows):
    """The method `name` has one form per row, in the rows' order."""
    assert name in vz.VornConnection.__dict__
    for cls in (vz.VornConnectionTCP, vz.VornConnectionKORVAT, vz.VornConnectionZeph6):
        assert getattr(cls, name) is getattr(vz.VornConnection, name)
    got = forms(getattr(vz.VornConnection, name))
    expected = [(expected_params(cell), shown_result(result), doc) for _, cell, result, doc in rows]
    assert len(got) == len(expected)
    for g, e in zip(got, expected):
        assert g == e


def grouped(table):
    """{name: [rows]} in the table's order."""
    by_name = {}
    for row in table:
        by_name.setdefault(row[0], []).append(row)
    return by_name
