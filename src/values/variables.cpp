// Variable records on the heap: lookup, creation, array elements, DIM, SWAP, SUM and DIM().
#include "values/variables.h"

#include <cstring>

#include "core/compiled.h"
#include "core/procedures.h"
#include "core/stack.h"
#include "core/text.h"
#include "core/tokens.h"
#include "core/walks.h"
#include "values/arith.h"
#include "values/asm/assembler.h"
#include "values/decoded.h"
#include "values/eval.h"
#include "values/system_variables.h"

namespace zorb {

int chain_index(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c == '_') return 26;
    if (c == '`') return 27;
    if (c >= 'a' && c <= 'z') return c - 'a' + 28;
    return -1;
}

// In real mode 64, create_variable stores a "#" after a name written without a suffix, and
// search_chain lets a stored "#" match text that leaves it out.
static bool real_mode64() { return (sa().option_flags & kOptionReal64) != 0; }

// search_chain uses this to refuse a prefix match: a stored "AB" does not match the text "ABC" or
// "AB%".
static bool continues_typed_name(uint8_t c) {
    return continues_name(c) || c == '$' || c == '%' || c == '#' || c == '(';
}
static bool is_suffix(uint8_t c) { return c == '%' || c == '$' || c == '#'; }

// The slot type of a record from its stored name tail (suffix, then "(" for an array).
static inline uint8_t type_of_tail(const uint8_t *tail, size_t n) {
    // Example: the tail "X%(" sets array, drops n to 2 and finds the suffix '%', giving kSlotInt |
    // kSlotArray = 0x44; an empty tail (a one-letter name with no suffix) gives kSlotReal40.
    bool array = n > 0 && tail[n - 1] == '(';
    if (array) --n;
    uint8_t suffix = n > 0 ? tail[n - 1] : 0;
    uint8_t t = suffix == '%' ? kSlotInt : suffix == '$' ? kSlotStringVar
              : suffix == '#' ? kSlotReal64 : kSlotReal40;
    return array ? uint8_t(t | kSlotArray) : t;
}

uint64_t g_lookup_epoch = uint64_t(1) << 32;
LookupEntry g_lookups[kLookupEntries];

// Zeroes every entry and drops the other remembered results in the same step; forget_lookups calls
// this once the generation reaches the sign bit.
void restart_lookups() {
    std::memset(g_lookups, 0, sizeof g_lookups);
    forget_decoded();
    forget_walks();
    forget_formals();
    forget_compiled();
    g_lookup_epoch = uint64_t(1) << 32;
}

// Text that cannot be remembered is skipped, and so is a name longer than 255, whose length would
// not fit the entry's byte.
void remember_lookup(const uint8_t *p, uint32_t slot, uint8_t type, size_t length) {
    uintptr_t a = reinterpret_cast<uintptr_t>(p);
    if (!rememberable_text(p) || length > 255) return;
    const uint8_t *q = p + length;
    uint32_t n = 0;
    while (q[n] == ' ' && n < kIndirectionFollows) ++n;
    // Example: in "A  ?3" n stops at 2 on '?', giving kIndirectionFollows; in "A  =1" spaces is 2;
    // 255 spaces followed by another space also give kIndirectionFollows.
    uint8_t spaces = q[n] == '?' || q[n] == '!' || q[n] == ' ' ? kIndirectionFollows : uint8_t(n);
    // The watched range runs from the name's first byte up to the first character after its
    // spaces, so a store that changes what follows the name also moves the generation.
    watch(uint32_t(a), basic_address(q + n + 1));
    // Entries sharing a hash position overwrite each other; the key holds the current generation
    // plus the text's address.
    lookup_entry(p) = LookupEntry{g_lookup_epoch + a, slot, type, uint8_t(length), spaces};
}

static FoundVariable search_chain(const uint8_t *p);

// Only successful searches are remembered, so a name with no record yet is searched again each
// time.
FoundVariable find_variable(const uint8_t *p) {
    if (const LookupEntry *e = remembered_lookup(p)) {
        FoundVariable r;
        r.is_name = r.found = true;
        r.ref = VarRef{e->slot, e->type};
        r.end = p + e->length;
        return r;
    }
    FoundVariable r = search_chain(p);
    if (r.found) remember_lookup(p, r.ref.addr, r.ref.type, size_t(r.end - p));
    return r;
}

static FoundVariable search_chain(const uint8_t *p) {
    FoundVariable r;
    r.is_name = r.found = false;
    uint8_t c = p[0];
    // A static integer name such as "A%" not followed by "(" takes its fixed slot without any
    // chain search.
    if (static_variable_at(p)) {
        r.is_name = r.found = true;
        r.ref = VarRef{static_variable_slot(c), kSlotInt};
        r.end = p + 2;
        return r;
    }
    uint32_t link;
    // "@" names are searched in the system variables' list; link stays 0, so create_variable
    // refuses to add to it.
    if (c == '@') {
        link = 0;
    } else {
        int idx = chain_index(c);
        if (idx < 0) return r;
        // The 27 static slots "@%" to "Z%" take 4 bytes each (108 bytes), so the chain heads
        // follow them; "B" (index 1) has its head at kArenaBase + 112.
        link = kArenaBase + 108 + 4u * uint32_t(idx);
    }
    r.is_name = true;
    bool mode64 = real_mode64();
    // A record is a 4-byte link, the name after its first character ending in a zero byte, then
    // the value slot; link trails one record behind so a miss ends on the last link field.
    uint32_t rec = c == '@' ? system_variables_head() : load_u32(host(link));
    for (; rec != 0; link = rec, rec = peek32(rec)) {
        // A record's name is at most 255 bytes and lies below the stack, so one check covers it.
        const uint8_t *n = mem(rec, 4 + 256) + 4;
        const uint8_t *t = p + 1;
        while (*n == *t && *n != 0) ++n, ++t;
        // The stored name ended before it matched in full; the mode 64 loop skips stored "#"s, so
        // a stored "X#" matches the text "X =".
        if (*n != 0) {
            // In mode 64 a stored "#" also matches a name written without it.
            if (!mode64) continue;
            while (*n != 0 && (*n == *t || *n == '#')) {
                if (*n == *t) ++t;
                ++n;
            }
            if (*n != 0) continue;
        }
        uint8_t last = t > p + 1 ? t[-1] : 0;
        uint8_t next = *t;
        // Example: a stored "AB" read against "ABC" has next 'C', which continues the name, so it
        // is rejected; a scalar "A%" against the text "A%(" is rejected because '(' follows the
        // suffix.
        bool ok = last == '(' || !continues_typed_name(next) || (next != '(' && is_suffix(last));
        if (!ok) continue;
        uint8_t type = type_of_tail(host(rec + 4), size_t(n - host(rec + 4)));
        if (mode64) {
            // In mode 64 an unsuffixed written name matches only 64-bit real records; a plain "X"
            // stored with a 40-bit tail before the switch is passed over.
            bool written_int_or_string = last == '%' || last == '$' ||
                                         (last == '(' && t - p >= 2 && (t[-2] == '%' || t[-2] == '$'));
            if (!written_int_or_string && (type & ~kSlotArray) != kSlotReal64) continue;
        }
        r.found = true;
        // The slot follows the name's zero byte.
        r.ref = VarRef{basic_address(n) + 1, type};
        r.end = t;
        return r;
    }
    r.link = link;
    // The end of the written name, for the caller to step over when it creates the variable.
    const uint8_t *e = p + 1;
    while (continues_name(*e)) ++e;
    if (is_suffix(*e)) ++e;
    if (*e == '(') ++e;
    r.end = e;
    return r;
}

// At most 200 name characters go into the stored tail; e.g. "X(" in mode 64 becomes the tail "#(",
// a 64-bit real array.
VarRef create_variable(const uint8_t *p, uint32_t link, int refusal) {
    if (p[0] == '@' || link == 0) raise_error(refusal);
    StaticArea &s = sa();
    uint8_t tail[256];
    size_t n = 0;
    const uint8_t *e = p + 1;
    while (continues_name(*e) && n < 200) tail[n++] = *e++;
    bool suffixed = is_suffix(*e);
    if (suffixed) tail[n++] = *e++;
    else if (real_mode64()) tail[n++] = '#';
    if (*e == '(') tail[n++] = '(';
    tail[n] = 0;
    // For an array type, element_size takes the element's size. The slot is zeroed, so a new
    // array's block pointer is 0, which array_block reports as not dimensioned.
    uint8_t type = type_of_tail(tail, n);
    uint32_t size = element_size(type);
    uint32_t rec = s.heap_top;
    uint32_t slot = rec + 4 + uint32_t(n) + 1;
    // The room check covers 8 bytes of slot, the largest element size.
    uint8_t *r = mem(rec, 4 + uint32_t(n) + 1 + 8);
    store_u32(r, 0);
    std::memcpy(r + 4, tail, n + 1);
    std::memset(host(slot), 0, size);
    watch(rec, slot); // its link and name: remembered lookups depend on them
    s.heap_top = slot + size;
    // The new record gets a zero link and is hung on the last link of the chain, so it becomes the
    // chain's end.
    poke32(link, rec);
    check_room();
    return VarRef{slot, type};
}

// The block is a byte with the count of dimensions, then one 4-byte size per dimension, then the
// elements; with two dimensions the elements start at block + 9.
uint32_t array_elements(uint32_t block) { return block + 1 + 4u * *host(block); }

uint32_t array_element_count(uint32_t block) {
    uint8_t dims = *mem(block);
    uint32_t count = 1;
    for (uint32_t i = 0; i < dims; ++i) count *= peek32(block + 1 + 4 * i);
    return count;
}

uint32_t element_address(uint32_t slot, uint8_t element_type) {
    uint32_t block = array_block(slot);
    const uint8_t *b = host(block);
    uint8_t dims = b[0];
    if (dims == 1) {
        uint32_t size = load_u32(b + 1);
        skip_spaces();
        uint32_t sub;
        uint8_t c = *g_p;
        // g_p steps over the capital and "%" only, leaving ")" for require_close.
        if (c >= '@' && c <= 'Z' && g_p[1] == '%' && g_p[2] == ')') {
            // The commonest subscript, a static integer variable alone: read in place.
            check_room();
            sub = load_u32(host(static_variable_slot(c)));
            g_p += 2;
        } else {
            sub = uint32_t(evaluate_integer());
        }
        // The unsigned comparison also catches negative subscripts: -1 becomes 0xFFFFFFFF, which
        // is not below any size.
        if (sub >= size) raise_error(kErrBadSubscript);
        require_close();
        return block + 5 + sub * element_size(element_type);
    }
    uint32_t flat = 0;
    for (uint32_t i = 0; i < dims; ++i) {
        if (i > 0) {
            skip_spaces();
            if (*g_p != ',') raise_error(kErrMissingComma);
            ++g_p;
        }
        uint32_t size = peek32(block + 1 + 4 * i);
        uint32_t sub = uint32_t(evaluate_integer());
        if (sub >= size) raise_error(kErrBadSubscript);
        // Row-major order: after DIM A(2,3) the sizes are 3 and 4, and A(1,2) gives flat = 1 * 4 +
        // 2 = 6, six elements past the first.
        flat = flat * size + sub;
    }
    require_close();
    return array_elements(block) + flat * element_size(element_type);
}

// var?factor and var!factor: the byte or word at the variable's value plus the factor.
static VarRef two_operand_indirection(VarRef ref) {
    uint8_t op = *g_p++;
    uint32_t base = uint32_t(to_integer(load_number(ref.addr, ref.type)));
    uint32_t a = translate_address(base + uint32_t(factor_integer()));
    return VarRef{a, op == '?' ? kSlotByte : kSlotInt};
}

void note_store(VarRef ref) {
    // A byte target may change 1 byte, a $ target 255 characters and its CR, a whole array its
    // 4-byte block pointer, anything else one element.
    uint32_t n = ref.type == kSlotByte ? 1 : ref.type == kSlotString ? 256 : (ref.type & kSlotArray) ? 4
               : element_size(ref.type);
    note_write(ref.addr, n);
}

VarRef indirection_after(VarRef ref, bool create) {
    ref = two_operand_indirection(ref);
    if (create) note_store(ref);
    return ref;
}

VarRef variable_slot(bool create) {
    skip_spaces();
    uint8_t c = *g_p;
    // Prefix indirections: "$" a CR-ended string, "!" a word, "?" a byte, "|" a real in the
    // current mode, all at the factor's translated address.
    if (c == '$' || c == '!' || c == '?' || c == '|') {
        ++g_p;
        uint32_t a = translate_address(uint32_t(factor_integer()));
        uint8_t t = c == '$' ? kSlotString : c == '!' ? kSlotInt : c == '?' ? kSlotByte
                  : real_mode64() ? kSlotReal64 : kSlotReal40;
        if (create) note_store(VarRef{a, t});
        return VarRef{a, t};
    }
    if (static_variable_at(g_p)) {
        // Static integer variables need no search.
        g_p += 2;
        return after_variable(VarRef{static_variable_slot(c), kSlotInt}, create);
    }
    VarRef ref;
    if (const LookupEntry *e = remembered_lookup(g_p)) {
        ref = VarRef{e->slot, e->type};
        g_p += e->length;
    } else {
        FoundVariable fv = find_variable(g_p);
        if (!fv.is_name) return VarRef{0, kNotAVariable};
        if (!fv.found) {
            if (!create) {
                // An assembler pass that reports no errors reads a forward label as P%.
                if (sa().option_flags & kOptReportErrors) raise_error(kErrNoSuchVariable);
                g_p = fv.end;
                return VarRef{static_variable_slot('P'), kSlotInt};
            }
            fv.ref = create_variable(g_p, fv.link, kErrMistake);
        }
        g_p = fv.end;
        ref = fv.ref;
    }
    if (ref.type & kSlotArray) {
        uint8_t elem = uint8_t(ref.type & ~kSlotArray);
        // "name()" with nothing between the brackets is the whole array, kept with its array type
        // for SUM and DIM().
        if (*g_p == ')') {
            ++g_p;
            return ref;
        }
        ref = VarRef{element_address(ref.addr, elem), elem};
    }
    return after_variable(ref, create);
}

// DIM name(bounds) and DIM name size, in a comma-separated list.
static void dim_array(VarRef slot_ref) {
    StaticArea &s = sa();
    uint8_t elem = uint8_t(slot_ref.type & ~kSlotArray);
    // Each size is stored as bound + 1, so DIM A(3) holds 4 elements; the count is kept in 64 bits
    // to refuse totals above 0xFFFFFFFF.
    uint32_t block = slot_ref.addr + 4;
    uint64_t count = 1;
    uint32_t dims = 0;
    for (;;) {
        int32_t bound = evaluate_integer();
        if (bound < 0) raise_error(kErrBadDim);
        poke32(block + 1 + 4 * dims, uint32_t(bound) + 1);
        count *= uint64_t(uint32_t(bound) + 1);
        if (count > 0xFFFFFFFFull) raise_error(kErrDimSpace);
        ++dims;
        skip_spaces();
        if (*g_p != ',') break;
        ++g_p;
    }
    require_close();
    uint64_t bytes = count * element_size(elem);
    uint64_t start = uint64_t(block) + 1 + 4 * dims;
    uint64_t end = start + bytes;
    // The block's end plus 1024 bytes must stay below g_sp. The block pointer is written only
    // after every check passes, so a refused DIM leaves the array undimensioned.
    if (bytes > 0xFFFFFFFFull || end + 1024 >= g_sp) raise_error(kErrDimSpace);
    poke32(slot_ref.addr, block);
    *mem(block) = uint8_t(dims);
    std::memset(mem(uint32_t(start), uint32_t(bytes)), 0, size_t(bytes));
    s.heap_top = uint32_t(end);
}

// Reserves size + 1 zeroed bytes at heap_top and stores their start in the numeric variable: DIM
// B% 9 takes 10 bytes, and DIM B% -1 takes none but still stores heap_top.
static void dim_block(VarRef target) {
    StaticArea &s = sa();
    if (target.type == kSlotStringVar || target.type == kSlotString || target.type == kSlotByte ||
        (target.type & kSlotArray))
        raise_error(kErrBadDim);
    uint32_t start = s.heap_top;
    skip_spaces();
    if (*g_p == ',' || *g_p == ':' || *g_p == 13) raise_error(kErrBadDim);
    int32_t size = evaluate_integer();
    uint32_t len = uint32_t(size) + 1;
    if (size < -1 || uint64_t(start) + len + 1024 >= g_sp) raise_error(kErrDimSpace);
    store_number(target.addr, target.type, make_int(int32_t(start)));
    if (len) std::memset(mem(start, len), 0, len);
    s.heap_top = start + len;
}

void statement_dim() {
    for (;;) {
        skip_spaces();
        FoundVariable fv = find_variable(g_p);
        if (!fv.is_name) raise_error(kErrBadDim);
        const uint8_t *name = g_p;
        // An array name that is already dimensioned is read below as an element, so its element
        // receives the address of a reserved block.
        bool array_name = fv.end[-1] == '(';
        if (array_name && (!fv.found || peek32(fv.ref.addr) == 0)) {
            VarRef ref = fv.found ? fv.ref : create_variable(name, fv.link, kErrBadDim);
            g_p = fv.end;
            dim_array(ref);
        } else {
            VarRef target;
            if (!fv.found && !array_name) {
                g_p = fv.end;
                target = create_variable(name, fv.link, kErrBadDim);
            } else {
                // A name that was found goes through variable_reference, so it may also be an
                // element or an indirection.
                variable_reference(target, true);
            }
            dim_block(target);
        }
        skip_spaces();
        if (*g_p != ',') return;
        ++g_p;
    }
}

void statement_swap() {
    VarRef a, b;
    if (!variable_reference(a, false)) raise_error(kErrSyntax);
    require_comma();
    if (!variable_reference(b, false)) raise_error(kErrSyntax);
    // Types must match exactly, so a string variable cannot swap with a $ target.
    if (a.type != b.type) raise_error(kErrTypeMismatch);
    note_store(a); // either may be an indirection
    note_store(b);
    // Only $ targets come here; the first string is held on the stack because the first store
    // overwrites it before the second one reads it.
    if (a.type == kSlotString) {
        StringValue sa_ = load_string(a.addr, a.type);
        push_string(sa_);
        StringValue sb = load_string(b.addr, b.type);
        store_cr_string(a.addr, sb);
        store_cr_string(b.addr, pop_string());
        return;
    }
    // String variables swap their 6-byte descriptors rather than their text, and arrays swap their
    // 4-byte block pointers.
    uint32_t n = (a.type & kSlotArray) ? 4 : a.type == kSlotByte ? 1 : element_size(a.type);
    uint8_t tmp[8];
    std::memcpy(tmp, mem(a.addr, n), n);
    // memmove allows the two slots to overlap, as two indirections may.
    std::memmove(host(a.addr), mem(b.addr, n), n);
    std::memcpy(host(b.addr), tmp, n);
}

// The whole-array argument of SUM and DIM(): name() with or without surrounding parentheses.
static VarRef whole_array_argument() {
    VarRef r;
    if (!variable_reference(r, false) || !(r.type & kSlotArray)) raise_error(kErrTypeMismatch);
    return r;
}

Value function_dim() {
    // DIM( was read as the DIM token followed by "(".
    skip_spaces();
    if (*g_p != '(') raise_error(kErrSyntax);
    ++g_p;
    VarRef r = whole_array_argument();
    uint32_t block = array_block(r.addr);
    uint8_t dims = *host(block);
    skip_spaces();
    if (*g_p == ',') {
        ++g_p;
        // Only k mod 128 is used, so 129 reads as 1; the result is the bound as given to DIM, the
        // stored size minus 1.
        uint32_t k = uint32_t(evaluate_integer()) % 128;
        require_close();
        if (k == 0 || k > dims) raise_error(kErrBadSubscript);
        return int_value(int32_t(peek32(block + 1 + 4 * (k - 1)) - 1));
    }
    require_close();
    return int_value(dims);
}

Value function_sum() {
    bool sumlen = false;
    skip_spaces();
    if (*g_p == kTokLen) {
        sumlen = true;
        ++g_p;
    }
    skip_spaces();
    // A "(" that does not begin a name is an extra bracket, as in SUM(A()).
    bool paren = *g_p == '(' && !(find_variable(g_p).is_name);
    if (paren) ++g_p;
    VarRef r = whole_array_argument();
    if (paren) require_close();
    uint32_t block = array_block(r.addr);
    uint32_t count = array_element_count(block);
    uint32_t at = array_elements(block);
    uint8_t elem = uint8_t(r.type & ~kSlotArray);
    if (sumlen) {
        if (elem != kSlotStringVar) raise_error(kErrTypeMismatch);
        int32_t total = 0;
        // Byte 4 of each 6-byte string descriptor is the length that SUM LEN adds up.
        for (uint32_t i = 0; i < count; ++i) total += mem(at + 6 * i, 6)[4];
        return int_value(total);
    }
    if (elem == kSlotStringVar) {
        uint32_t len = 0;
        uint8_t *acc = host(kStringAccumulator);
        for (uint32_t i = 0; i < count; ++i) {
            StringValue v = load_string(at + 6 * i, elem);
            if (len + v.len > 255) raise_error(kErrStringTooLong);
            // The strings are joined in the StringAccumulator; memmove allows a source that
            // already lies there.
            std::memmove(acc + len, host(v.addr), v.len);
            len += v.len;
        }
        return string_value(kStringAccumulator, len);
    }
    NumericValue total = make_int(0);
    uint32_t size = element_size(elem);
    // Starting from the integer 0, add sums the elements one after another.
    for (uint32_t i = 0; i < count; ++i) total = add(total, load_number(at + size * i, elem));
    return number_value(total);
}

} // namespace zorb
