#!/usr/bin/env python3
"""Expected encodings for the assembler's table test, from GNU as in 32-bit mode.

Usage: gen_expected.py encodings.txt OUT.h

Each row of encodings.txt is written in the assembler's own syntax and assembled at &10000. It is
translated into GNU as Intel syntax, assembled in a section of its own, and where this
assembler's documented choice differs from what GNU as picks, the rule below turns GNU's bytes
into the expected ones. Every row a rule changed is disassembled both ways with objdump, and the
two must name the same instruction. Any failure stops the build.
"""
import os
import re
import subprocess
import sys
import tempfile

ORIGIN = 0x10000
BRANCHES = {"CALL", "JMP", "JMPS", "JCXZ", "JECXZ"} | {m for m in (
    "JA JAE JB JBE JC JE JG JGE JL JLE JNA JNAE JNB JNBE JNC JNE JNG JNGE JNL JNLE JNO JNP JNS "
    "JNZ JO JP JPE JPO JS JZ").split()}
REGISTERS = set("AL CL DL BL AH CH DH BH AX CX DX BX SP BP SI DI EAX ECX EDX EBX ESP EBP ESI EDI".split())


def number(text):
    text = text.strip()
    neg = text.startswith("-")
    text = text.lstrip("-")
    v = int(text[1:], 16) if text.startswith("&") else int(text)
    return -v if neg else v


def gnu_operand(op):
    op = op.strip()
    # Size keywords need PTR in GNU syntax; TBYTE is the width tag of the extended forms.
    op = re.sub(r"\b(BYTE|WORD|DWORD|QWORD|TBYTE)(\s+PTR)?\s*", r"\1 PTR ", op)
    op = re.sub(r"\bST([0-7])\b", r"st(\1)", op)
    # [r*3], [r*5], [r*9] are r + r*2, r*4, r*8.
    op = re.sub(r"\[(E[A-Z]{2})\*([359])", lambda m: "[%s+%s*%d" % (m[1], m[1], int(m[2]) - 1), op)
    # [r+n*x] is [r+x*n]; a displacement after the brackets goes inside them.
    op = re.sub(r"\+([248])\*(E[A-Z]{2})", r"+\2*\1", op)
    op = re.sub(r"\]([+-]\w+)$", r"\1]", op)
    return op.replace("&", "0x").lower()


def to_gnu(row):
    """The row in GNU as syntax; the pseudo-prefixes state this assembler's choices."""
    mnemonic, _, rest = row.partition(" ")
    ops = [o.strip() for o in rest.split(",")] if rest else []
    tag = re.match(r"(SHORT|NEAR|FAR) (.*)", rest)
    if tag:
        ops = [tag[1], tag[2]]
    if mnemonic in ("DB", "DW", "DD"):
        return {"DB": ".byte", "DW": ".short", "DD": ".long"}[mnemonic] + " " + gnu_operand(ops[0])
    far = mnemonic in ("CALLF", "JMPF") or (ops and ops[0] == "FAR")
    if far:
        word = "call" if mnemonic.startswith("CALL") else "jmp"
        target = ops[-1]
        if ":" in target and "[" not in target:
            sel, off = target.split(":")
            return "%s %s:%s" % (word, gnu_operand(sel), gnu_operand(off))
        return "%s fword ptr %s" % (word, gnu_operand(target))
    # Branches keep the size they are written with: conditional ones and JMP SHORT are short,
    # NEAR conditional jumps and plain JMP are near; GNU as would relax them by distance.
    if mnemonic in BRANCHES or mnemonic.startswith("LOOP"):
        target = ops[-1]
        if target.startswith("&") or target[0].isdigit() or target.startswith("-"):
            rel = ".%+d" % (number(target) - ORIGIN)
            word = mnemonic
            if mnemonic.startswith("LOOP"):
                prefix = "addr16 " if word.endswith("W") else ""
                word = prefix + (word[:-1] if word[-1] in "DW" else word)
                return "%s %s" % (word.lower(), rel)
            if mnemonic == "JMPS" or (len(ops) == 2 and ops[0] == "SHORT"):
                return "{disp8} jmp " + rel
            if len(ops) == 2 and ops[0] == "NEAR":
                return "{disp32} %s %s" % (word.lower(), rel)
            if mnemonic == "JMP":
                return "{disp32} jmp " + rel
            if mnemonic in ("CALL", "JCXZ", "JECXZ"):
                return "%s %s" % (word.lower(), rel)
            return "{disp8} %s %s" % (word.lower(), rel)
    if mnemonic == "RETN":
        mnemonic = "RET"
    if mnemonic == "XLAT":
        return "xlatb"
    text = mnemonic.lower()
    # A register-to-register MOV uses the 8A/8B direction (register field = destination).
    if mnemonic == "MOV" and len(ops) == 2 and ops[0] in REGISTERS and ops[1] in REGISTERS:
        text = "{load} mov"
    if ops:
        text += " " + ", ".join(gnu_operand(o) for o in ops)
    return text


PREFIX_ORDER = [0xF0, 0xF2, 0xF3, 0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65, 0x66, 0x67]


def apply_rules(row, gnu):
    b = list(gnu)
    # Prefixes come in one order: LOCK and REP as written, then the segment override, 66, 67, and
    # only then 9B of the waiting floating-point forms (GNU as puts 9B first and 67 before 66).
    wait = 1 if len(b) > 2 and b[0] == 0x9B and (b[1] in PREFIX_ORDER or 0xD8 <= b[1] <= 0xDF) else 0
    n = wait
    while n < len(b) and b[n] in PREFIX_ORDER:
        n += 1
    prefixes = sorted(b[wait:n], key=lambda x: (x in (0x66, 0x67), x == 0x67, x not in (0xF0, 0xF2, 0xF3)))
    b = prefixes + ([0x9B] if wait else []) + b[n:]
    # A segment override is emitted as written, also where it names the default segment (GNU as
    # leaves DS: and SS: out there).
    for seg, byte in (("DS:", 0x3E), ("SS:", 0x36)):
        if seg in row and byte not in prefixes:
            prefixes.append(byte)
            prefixes.sort(key=lambda x: PREFIX_ORDER.index(x))
            b = prefixes + b[len(prefixes) - 1:]
    # AL, AX and EAX with an immediate always take the accumulator form and a full immediate,
    # where GNU as prefers the sign-extended byte form 83 /n ib.
    mnemonic, _, rest = row.partition(" ")
    first = rest.split(",")[0].strip() if rest else ""
    k = len(prefixes)
    if first in ("AX", "EAX") and len(b) == k + 3 and b[k] == 0x83 and b[k + 1] & 0xC7 == 0xC0:
        n = (b[k + 1] >> 3) & 7
        width = 2 if 0x66 in prefixes else 4
        imm = b[k + 2] - 256 if b[k + 2] >= 128 else b[k + 2]
        b = b[:k] + [n * 8 + 5] + list((imm & 0xFFFFFFFF).to_bytes(4, "little")[:width])
    return bytes(b)


def disassemble(code, tmp):
    path = os.path.join(tmp, "row.bin")
    with open(path, "wb") as f:
        f.write(code)
    out = subprocess.run(["objdump", "-D", "-b", "binary", "-m", "i386", "-M", "intel", path],
                         check=True, capture_output=True, text=True).stdout
    lines = [l.split("\t") for l in out.splitlines() if re.match(r"^\s+[0-9a-f]+:\t", l)]
    text = " ; ".join(re.sub(r"\s+", " ", l[2]).strip() for l in lines if len(l) > 2)
    # The instruction's name and operands, whichever segment prefix stands before it.
    return re.sub(r"\b[cdefgs]s(:| ; | )", "", text)


def main():
    src, out = sys.argv[1], sys.argv[2]
    rows = [l.strip() for l in open(src) if l.strip() and not l.startswith("#")]
    with tempfile.TemporaryDirectory() as tmp:
        asm = [".intel_syntax noprefix", ".code32"]
        for i, row in enumerate(rows):
            asm += ['.section .r%d,"ax"' % i, to_gnu(row)]
        s_path, o_path = os.path.join(tmp, "rows.s"), os.path.join(tmp, "rows.o")
        with open(s_path, "w") as f:
            f.write("\n".join(asm) + "\n")
        r = subprocess.run(["as", "--32", "-o", o_path, s_path], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("GNU as refused the rows:\n" + r.stderr)
        dump = subprocess.run(["objdump", "-s", o_path], check=True, capture_output=True, text=True).stdout
        contents, current = {}, None
        for line in dump.splitlines():
            m = re.match(r"Contents of section \.r(\d+):", line)
            if m:
                current = int(m[1])
                contents[current] = b""
            elif current is not None and re.match(r"^ [0-9a-f]{4,} ", line):
                hexpart = line[1:].split("  ")[0].split(" ", 1)[1]
                contents[current] += bytes.fromhex(hexpart.replace(" ", ""))
        table = []
        for i, row in enumerate(rows):
            gnu = contents.get(i, b"")
            if to_gnu(row).startswith("{disp8}") and len(gnu) != 2:
                sys.exit("%r: the target is out of reach of a short branch" % row)
            expected = apply_rules(row, gnu)
            if expected != gnu and disassemble(expected, tmp) != disassemble(gnu, tmp):
                sys.exit("rule changed the instruction of %r: %s / %s" % (
                    row, disassemble(gnu, tmp), disassemble(expected, tmp)))
            table.append((row, expected))
    with open(out, "w") as f:
        f.write("// Generated by gen_expected.py from encodings.txt and GNU as.\n")
        f.write("struct ExpectedEncoding { const char *source; const char *bytes; };\n")
        f.write("static const ExpectedEncoding kExpectedEncodings[] = {\n")
        for row, code in table:
            f.write('    {"%s", "%s"},\n' % (row.replace('"', '\\"'), code.hex(" ").upper()))
        f.write("};\n")


main()
