/* Measures a screenshot for the play-throughs, read as an 8-bit PPM on the
 * standard input, against a condition over its channels r, g and b (0 to 1):
 *   shot_pixels count CONDITION    the pixels where it holds
 *   shot_pixels centre CONDITION   "x y", the middle of the box around them,
 *                                  "-1 -1" where none
 *   shot_pixels mean-x CONDITION   their mean x, -1 where none
 * A condition is made of numbers, r, g, b, + - *, comparisons (< <= > >=),
 * && and brackets: ImageMagick's -fx reads it the same way, at hundreds of
 * times the cost.
 * Exit code 2 for a condition or picture it cannot read. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum Kind { NUMBER, CHANNEL, ADD, SUB, MUL, LESS, LESS_EQUAL, GREATER, GREATER_EQUAL, AND, NEG };

typedef struct Node {
    enum Kind kind;
    double value; /* NUMBER */
    int channel;  /* CHANNEL: 0 r, 1 g, 2 b */
    struct Node* left;
    struct Node* right;
} Node;

static const char* text;
static const char* at;

static void bad(const char* why) {
    fprintf(stderr, "shot_pixels: %s at \"%s\" in \"%s\"\n", why, at, text);
    exit(2);
}

static void skip_spaces(void) {
    while (*at == ' ')
        at++;
}

static int take(const char* token) {
    skip_spaces();
    size_t n = strlen(token);
    if (strncmp(at, token, n) != 0)
        return 0;
    at += n;
    return 1;
}

static Node* node(enum Kind kind, Node* left, Node* right) {
    Node* made = calloc(1, sizeof *made);
    if (!made)
        bad("out of memory");
    made->kind = kind;
    made->left = left;
    made->right = right;
    return made;
}

static Node* parse_and(void);

static Node* parse_primary(void) {
    skip_spaces();
    if (take("(")) {
        Node* inner = parse_and();
        if (!take(")"))
            bad("no closing bracket");
        return inner;
    }
    if (take("-"))
        return node(NEG, parse_primary(), NULL);
    const char* channels = "rgb";
    const char* found = *at ? strchr(channels, *at) : NULL;
    if (found) {
        at++;
        Node* channel = node(CHANNEL, NULL, NULL);
        channel->channel = (int)(found - channels);
        return channel;
    }
    char* end;
    double value = strtod(at, &end);
    if (end == at)
        bad("no number or channel");
    at = end;
    Node* number = node(NUMBER, NULL, NULL);
    number->value = value;
    return number;
}

static Node* parse_product(void) {
    Node* left = parse_primary();
    while (take("*"))
        left = node(MUL, left, parse_primary());
    return left;
}

static Node* parse_sum(void) {
    Node* left = parse_product();
    for (;;) {
        if (take("+"))
            left = node(ADD, left, parse_product());
        else if (take("-"))
            left = node(SUB, left, parse_product());
        else
            return left;
    }
}

static Node* parse_comparison(void) {
    Node* left = parse_sum();
    if (take("<="))
        return node(LESS_EQUAL, left, parse_sum());
    if (take("<"))
        return node(LESS, left, parse_sum());
    if (take(">="))
        return node(GREATER_EQUAL, left, parse_sum());
    if (take(">"))
        return node(GREATER, left, parse_sum());
    return left;
}

static Node* parse_and(void) {
    Node* left = parse_comparison();
    while (take("&&"))
        left = node(AND, left, parse_comparison());
    return left;
}

static double eval(const Node* n, const double* rgb) {
    switch (n->kind) {
    case NUMBER:
        return n->value;
    case CHANNEL:
        return rgb[n->channel];
    case ADD:
        return eval(n->left, rgb) + eval(n->right, rgb);
    case SUB:
        return eval(n->left, rgb) - eval(n->right, rgb);
    case MUL:
        return eval(n->left, rgb) * eval(n->right, rgb);
    case NEG:
        return -eval(n->left, rgb);
    case LESS:
        return eval(n->left, rgb) < eval(n->right, rgb);
    case LESS_EQUAL:
        return eval(n->left, rgb) <= eval(n->right, rgb);
    case GREATER:
        return eval(n->left, rgb) > eval(n->right, rgb);
    case GREATER_EQUAL:
        return eval(n->left, rgb) >= eval(n->right, rgb);
    case AND:
        return eval(n->left, rgb) != 0 && eval(n->right, rgb) != 0;
    }
    return 0;
}

static int header_number(void) {
    int c = getchar();
    while (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '#') {
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = getchar();
        c = getchar();
    }
    int value = 0, digits = 0;
    while (c >= '0' && c <= '9' && value < 100000) {
        value = value * 10 + (c - '0');
        digits++;
        c = getchar();
    }
    return digits ? value : -1;
}

int main(int argc, char** argv) {
    if (argc != 3 ||
        (strcmp(argv[1], "count") && strcmp(argv[1], "centre") && strcmp(argv[1], "mean-x"))) {
        fprintf(stderr, "usage: shot_pixels count|centre|mean-x CONDITION < picture.ppm\n");
        return 2;
    }
    text = at = argv[2];
    Node* condition = parse_and();
    skip_spaces();
    if (*at)
        bad("unexpected text");

    at = "";
    if (getchar() != 'P' || getchar() != '6')
        bad("the picture is not an RGB PPM");
    int width = header_number(), height = header_number(), maxval = header_number();
    if (width <= 0 || height <= 0 || maxval != 255)
        bad("the picture is not 8-bit");

    /* A channel as -fx sees it in a 16-bit ImageMagick: the byte widened to
     * 16 bits, times one over 65535, so that borderline pixels agree too. */
    double level[256];
    for (int v = 0; v < 256; v++)
        level[v] = (1.0 / 65535.0) * (double)(v * 257);

    long count = 0, sum_x = 0;
    int left = width, right = -1, top = height, bottom = -1;
    unsigned char pixel[3];
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            if (fread(pixel, 1, 3, stdin) != 3)
                bad("the picture ends early");
            double rgb[3] = {level[pixel[0]], level[pixel[1]], level[pixel[2]]};
            if (eval(condition, rgb) == 0)
                continue;
            count++;
            sum_x += x;
            left = x < left ? x : left;
            right = x > right ? x : right;
            top = y < top ? y : top;
            bottom = y > bottom ? y : bottom;
        }
    }

    if (!strcmp(argv[1], "count"))
        printf("%ld\n", count);
    else if (!strcmp(argv[1], "mean-x"))
        printf("%ld\n", count ? sum_x / count : -1);
    else if (count)
        printf("%d %d\n", left + (right - left + 1) / 2, top + (bottom - top + 1) / 2);
    else
        printf("-1 -1\n");
    return 0;
}
