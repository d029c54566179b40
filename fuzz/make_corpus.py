#!/usr/bin/env python3
"""Writes the seed corpora: conversion_fuzzer's into fuzz/corpus, format_fuzzer's into
fuzz/corpus-format (or the directories given, in that order).

Each seed is a data value tree encoded in the fuzzer's input grammar (see the comment at
the top of conversion_fuzzer.cpp; a node's own bytes, field names included, come before
the subtrees of its children, in order): shapes that the converters send, shapes that they accept
besides, and the inputs of faults that fuzzing found ("regression-..."). The tables below
must stay equal to the fuzzer's, entry for entry.

A format seed is its arguments, then the template (see the top of format_fuzzer.cpp).
"""

import os
import struct
import sys

TEXTS = [
    "", "RUNNING", "PENDING", "BLOCKED", "SUCCEEDED", "FAILED", "_UNKNOWN", "running",
    "true", "false", "0", "-1", "42", "-9223372036854775808", "9223372036854775807",
    "9223372036854775808", "2025-12-26T07:13:25.123Z", "9999-12-31T23:59:59.999999999Z",
    "0000-01-01T00:00:00Z", "2025-02-30T00:00:00Z", "{1}", "task-1", "map-entry"]

FIELD_NAMES = [
    "", "args", "cancelable", "completed", "created_time", "default_message",
    "description", "end_time", "error", "exclude_result", "filter_spec", "id", "key",
    "last_accessed_time", "message", "operation", "operations", "parent", "progress",
    "result", "result_spec", "return_all", "service", "services", "spec", "start_time",
    "status", "target", "targets", "task", "tasks", "total", "type", "user", "users",
    "value", "eta"]

STRUCTURE_NAMES = [
    "com.tarnwick.ostra.task.progress", "com.tarnwick.ostra.task.common_info",
    "com.tarnwick.ostra.task.info", "com.tarnwick.ostra.session.info",
    "com.tarnwick.ostra.tasks.get_spec", "com.tarnwick.ostra.tasks.filter_spec",
    "com.tarnwick.kestro.std.dynamic_id", "com.tarnwick.kestro.std.localizable_message",
    "map-entry", "unknownFields", ""]

OPERATION_INPUT = object()  # the framework's operation-input name, chosen by a 0 byte
MAX_COUNT = 16
FIRST_RAW = 0xC0
MAX_TEXT = 64


def pick(text, table):
    if text in table:
        return bytes([table.index(text)])
    raw = text.encode()
    assert len(raw) < MAX_TEXT
    return bytes([FIRST_RAW, len(raw)]) + raw


def count(n):
    assert n < MAX_COUNT
    return bytes([n])


def word(n):
    return struct.pack("<q", n)


def null():
    return bytes([0])


def void():
    return bytes([1])


def boolean(b):
    return bytes([2, 1 if b else 0])


def integer(n):
    return bytes([3]) + word(n)


def string(text):
    return bytes([5]) + pick(text, TEXTS)


def date_time(ms):
    return bytes([8]) + word(ms)


def unset():
    return bytes([9])


def optional(node):
    return bytes([10]) + node


def list_of(kind, nodes):
    return bytes([11, kind]) + count(len(nodes)) + b"".join(nodes)


def strings(texts):
    return bytes([12]) + count(len(texts)) + b"".join(pick(t, TEXTS) for t in texts)


def structure(name, fields, kind=16):
    head = bytes([0]) if name is OPERATION_INPUT else bytes([1]) + pick(name, STRUCTURE_NAMES)
    names = b"".join(pick(field, FIELD_NAMES) for field, _ in fields)
    nodes = b"".join(node for _, node in fields)
    return bytes([kind]) + head + count(len(fields)) + names + nodes


def message(identifier):
    return structure("com.tarnwick.kestro.std.localizable_message", [
        ("id", string(identifier)), ("default_message", string("{1}")),
        ("args", strings(["42"]))])


def dynamic_id(identifier):
    return structure("com.tarnwick.kestro.std.dynamic_id",
                     [("type", string("com.example.volume")), ("id", string(identifier))])


def task_info(tag):
    return structure("com.tarnwick.ostra.task.info", [
        ("progress", optional(structure("com.tarnwick.ostra.task.progress", [
            ("total", integer(10)), ("completed", integer(4)),
            ("message", message("progress"))]))),
        ("result", optional(structure("com.example.result", [("eta", integer(3))]))),
        ("description", message("create")),
        ("service", string("com.example.storage")),
        ("operation", string("create_volume")),
        ("parent", optional(string("task-1"))),
        ("target", optional(dynamic_id(tag))),
        ("status", string("RUNNING")),
        ("cancelable", boolean(True)),
        ("error", unset()),
        ("start_time", optional(date_time(1766733205123))),
        ("end_time", unset()),
        ("user", optional(string("someone"))),
    ])


SEEDS = {
    "empty": b"",
    "task_info": task_info("vol-1"),
    "tasks_map": list_of(3, [
        structure("map-entry", [("key", string("task-1")), ("value", task_info("vol-1"))]),
        structure("map-entry", [("key", string("task-2")), ("value", task_info("vol-2"))]),
    ]),
    "tasks_map_by_field_names": structure("", [("task", task_info("vol-3"))]),
    "filter_spec": structure("com.tarnwick.ostra.tasks.filter_spec", [
        ("tasks", optional(strings(["task-1", "42"]))),
        ("services", strings(["com.example.storage"])),
        ("operations", optional(list_of(1, [string("create"), string("delete")]))),
        ("status", optional(list_of(2, [string("RUNNING"), string("paused")]))),
        ("targets", optional(list_of(1, [dynamic_id("vol-1"), dynamic_id("vol-2")]))),
        ("users", string("")),
    ]),
    "session_info": structure("com.tarnwick.ostra.session.info", [
        ("user", string("someone")), ("created_time", date_time(0)),
        ("last_accessed_time", string("2025-12-26T07:13:25.123Z"))]),
    "get_input": structure(OPERATION_INPUT, [
        ("task", string("task-1")),
        ("spec", optional(structure("com.tarnwick.ostra.tasks.get_spec", [
            ("return_all", optional(boolean(True))), ("exclude_result", string("false"))])))]),
    "list_input": structure(OPERATION_INPUT, [
        ("filter_spec", optional(structure("com.tarnwick.ostra.tasks.filter_spec", []))),
        ("result_spec", structure("com.tarnwick.ostra.tasks.get_spec", []))]),
    # Receiving refuses a repeated set element and a repeated map key.
    "filter_spec_repeated_set_element": structure("com.tarnwick.ostra.tasks.filter_spec", [
        ("tasks", optional(list_of(2, [string("task-1"), string("task-1")]))),
        ("status", optional(list_of(2, [string("RUNNING"), string("RUNNING")])))]),
    "tasks_map_repeated_key": list_of(3, [
        structure("map-entry", [("key", string("task-1")), ("value", task_info("vol-1"))]),
        structure("map-entry", [("key", string("task-1")), ("value", task_info("vol-2"))]),
    ]),
    # Fields that a structure does not declare, beside its own: kept as unknown fields,
    # refused by the validators under policy 1.
    "task_info_undeclared_fields": structure("com.tarnwick.ostra.task.info", [
        ("eta", integer(3)), ("zz_undeclared", optional(string("42"))),
        ("description", message("create")), ("service", string("com.example.storage")),
        ("operation", string("create_volume")), ("status", string("FAILED")),
        ("cancelable", boolean(False)),
        ("error", optional(structure("com.example.failure", [("id", string("42"))]))),
        ("start_time", optional(date_time(1766733205123))),
        ("end_time", optional(date_time(1766733206123))),
    ]),
    "get_spec_undeclared_field": structure("com.tarnwick.ostra.tasks.get_spec", [
        ("return_all", optional(boolean(True))), ("total", integer(5))]),
    "progress_from_empty_string": string(""),
    "status_lower_case": string("running"),
    # A status name holding a NUL byte was sent back cut at the NUL.
    "regression-status-text-with-nul": string("\0"),
}


FORMAT_KINDS = {"c_string": 1, "std_string": 2, "text_view": 3}
ARRAY_SIZES = [1, 3, 8, 64]


def fmt_int(n):
    return bytes([0]) + struct.pack("<i", n)


def fmt_text(kind, text):
    raw = text.encode() if isinstance(text, str) else text
    assert len(raw) < MAX_TEXT
    return bytes([FORMAT_KINDS[kind], len(raw)]) + raw


def fmt_array(size, text):
    raw = text.encode() if isinstance(text, str) else text
    assert len(raw) <= size
    return bytes([4, ARRAY_SIZES.index(size)]) + raw + bytes(size - len(raw))


def format_seed(template, *args):
    return bytes([len(args)]) + b"".join(args) + template.encode()


FORMAT_SEEDS = {
    "running": format_seed("task {} of {}", fmt_int(3), fmt_int(17)),
    "each_writer": format_seed(
        "{1:5}|{2:-8}|{3:.2}|{4:#x}|{5:6.1}|{6:-3}", fmt_int(-42), fmt_text("c_string", "ab"),
        fmt_text("std_string", "abcdef"), fmt_int(255), fmt_text("text_view", "xyz"),
        fmt_array(3, "ABC")),
    "at_the_limit": format_seed(
        "{1:65536}{2:.65536}{3:-65536s}{1:+.65536}", fmt_int(1), fmt_text("text_view", "abc"),
        fmt_text("c_string", "abc")),
    "above_the_limit": format_seed(
        "{:2147483647}{:999999999}{:+.2147483647}{1:2147483648}{4:99999999999}{4:65537s}",
        fmt_int(1), fmt_int(1), fmt_int(1), fmt_text("std_string", "abc")),
    "tails_and_zeros": format_seed(
        "{1:5s}{2:10$}{3:%n}{2:.1}{4:4}", fmt_array(8, "ab"),
        fmt_text("std_string", b"a\0b"), fmt_text("c_string", "c"), fmt_array(1, "z")),
    "braces": format_seed("a{{b}}{} {0} {x} }{2 {:", fmt_int(7), fmt_text("text_view", "t")),
}


def write_seeds(directory, seeds):
    os.makedirs(directory, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(directory, name), "wb") as f:
            f.write(data)
    print(f"wrote {len(seeds)} seeds to {directory}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    directories = sys.argv[1:] + [None, None]
    write_seeds(directories[0] or os.path.join(here, "corpus"), SEEDS)
    write_seeds(directories[1] or os.path.join(here, "corpus-format"), FORMAT_SEEDS)


if __name__ == "__main__":
    main()
