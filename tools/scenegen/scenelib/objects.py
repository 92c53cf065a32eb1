"""Scene objects, prefab instances, behaviours, button calls and references.

An `Obj` is one object of a scene or prefab file. Behaviour fields and button targets take
other `Obj`s directly; they are written as references when the file is emitted: `#id` when the
target has an id, else its path from the scene root (in a prefab file: relative to the object
that holds the field, "./Door", "../Wheels")."""


class Obj:
    def __init__(self, name, *children, tag=None, active=True, id=None, pos=None, rot=None,
                 scale=None):
        if "/" in name:
            raise ValueError(f'object name "{name}" contains "/"')
        self.name = name
        self.tag = tag
        self.active = active
        self.id = id
        self.pos = pos
        self.rot = rot
        self.scale = scale
        self.components = []
        self.behaviours = []
        self.children = []
        self.parent = None
        self.add(*children)

    # Building -----------------------------------------------------------------------------
    def add(self, *children):
        """Appends children in order and returns the last one (or self when none)."""
        for c in children:
            if c is None:
                continue
            if c.parent is not None:
                raise ValueError(f'"{c.name}" already has a parent "{c.parent.name}"')
            c.parent = self
            self.children.append(c)
        return children[-1] if children else self

    def comp(self, type_, **props):
        """Adds a component (its properties by the scene format's names); returns self."""
        self.components.append(Component(type_, props))
        return self

    def with_components(self, *components):
        self.components.extend(components)
        return self

    def beh(self, class_, enabled=True, **fields):
        """Adds a behaviour with its fields (values may be Objs, lists, assets); returns self."""
        self.behaviours.append(Behaviour(class_, fields, enabled))
        return self

    def behaviour(self, class_):
        for b in self.behaviours:
            if b.class_ == class_:
                return b
        raise KeyError(f'"{self.name}" has no behaviour {class_}')

    def component(self, type_):
        for c in self.components:
            if c.type == type_:
                return c
        raise KeyError(f'"{self.name}" has no component {type_}')

    def child(self, name):
        for c in self.children:
            if c.name == name:
                return c
        raise KeyError(f'"{self.name}" has no child "{name}"')

    def find(self, path):
        o = self
        for part in path.split("/"):
            o = o.child(part)
        return o

    # Paths --------------------------------------------------------------------------------
    def chain(self):
        out, o = [], self
        while o is not None:
            out.append(o)
            o = o.parent
        return list(reversed(out))

    def path(self):
        return "/".join(o.name for o in self.chain() if not isinstance(o, _Root))

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    # Emitting -----------------------------------------------------------------------------
    def data(self, ctx):
        d = {"name": self.name}
        if self.tag is not None:
            d["tag"] = self.tag
        if not self.active:
            d["active"] = False
        if self.id is not None:
            d["id"] = self.id
        t = {}
        for key, value in (("position", self.pos), ("rotation", self.rot), ("scale", self.scale)):
            if value is not None:
                t[key] = list(value)
        if t:
            d["transform"] = t
        if self.components:
            d["components"] = [c.data(ctx, self) for c in self.components]
        if self.behaviours:
            d["behaviours"] = [b.data(ctx, self) for b in self.behaviours]
        if self.children:
            d["children"] = [c.data(ctx) for c in self.children]
        return d


class Instance(Obj):
    """An instance of prefabs/<prefab>.json. Components and behaviours given here change the
    prefab's ones of the same type or class (or are added); `override` maps child paths of the
    instance to {"active": ..., "components": [...], ...} changes."""

    def __init__(self, prefab, name=None, *children, override=None, **kw):
        # active=True shows an instance of a prefab that is hidden in its file.
        self.shown = kw.get("active") is True
        super().__init__(name or prefab, *children, **kw)
        self.prefab = prefab
        self.override = override or {}

    def data(self, ctx):
        d = super().data(ctx)
        if self.shown:
            d["active"] = True
        d["prefab"] = self.prefab
        if self.override:
            d["override"] = {k: self._override(v, ctx) for k, v in self.override.items()}
        return d


    def _override(self, change, ctx):
        out = {}
        for key, value in change.items():
            if key == "children":
                out[key] = [c.data(ctx) for c in value]
            elif key == "components":
                out[key] = [c.data(ctx, self) for c in value]
            elif key == "behaviours":
                out[key] = [b.data(ctx, self) for b in value]
            else:
                out[key] = _value(value, ctx, self)
        return out


class Component:
    def __init__(self, type_, props):
        self.type = type_
        self.props = dict(props)

    def set(self, **props):
        self.props.update(props)
        return self

    def data(self, ctx, holder):
        d = {"type": self.type}
        for k, v in self.props.items():
            if v is not None:
                d[k] = _value(v, ctx, holder)
        return d


def comp(type_, **props):
    return Component(type_, props)


class Behaviour:
    def __init__(self, class_, fields, enabled=True):
        self.class_ = class_
        self.fields = dict(fields)
        self.enabled = enabled

    def set(self, **fields):
        self.fields.update(fields)
        return self

    def data(self, ctx, holder):
        d = {"class": self.class_}
        if not self.enabled:
            d["enabled"] = False
        if self.fields:
            d["fields"] = {k: _value(v, ctx, holder) for k, v in self.fields.items()}
        return d


class Call:
    """One entry of a button's onClick / onPress / onRelease list."""

    def __init__(self, target, call, arg=None, cls=None):
        self.target, self.call, self.arg, self.cls = target, call, arg, cls

    def data(self, ctx, holder):
        d = {"target": _value(self.target, ctx, holder), "call": self.call}
        if self.cls is not None:
            d["class"] = self.cls
        if self.arg is not None:
            d["arg"] = self.arg
        return d


class Ref:
    """A reference written as it stands ("#controller", "./Door")."""

    def __init__(self, text):
        self.text = text


class _Root(Obj):
    def __init__(self):
        super().__init__("(root)")


class Scene:
    """A scene file: root objects in order, optional scene assets, a description for the
    generated file's header."""

    kind = "scene"

    def __init__(self, description="", assets=None):
        self.description = description
        self.assets = assets
        self.root = _Root()

    def add(self, *objs):
        return self.root.add(*objs)

    @property
    def objects(self):
        return self.root.children

    def find(self, path):
        return self.root.find(path)

    def by_id(self, id_):
        for o in self.root.walk():
            if o.id == id_:
                return o
        raise KeyError(f'no object with id "{id_}"')

    def check(self):
        ids = {}
        for o in self.root.walk():
            if o.id is not None:
                if o.id in ids:
                    raise ValueError(f'id "{o.id}" is given twice')
                ids[o.id] = o

    def data(self):
        self.check()
        ctx = {"kind": self.kind, "scene": self}
        d = {}
        if self.assets:
            d["assets"] = self.assets
        d["objects"] = [o.data(ctx) for o in self.objects]
        return d


class Prefab(Scene):
    """A prefab file: one object. References to its own parts are written relative."""

    kind = "prefab"

    def __init__(self, obj, description=""):
        super().__init__(description)
        self.add(obj)
        self.obj = obj

    def data(self):
        self.check()
        return self.obj.data({"kind": self.kind, "scene": self})


def _ref(target, ctx, holder):
    if isinstance(target, Ref):
        return target.text
    if target.id is not None:
        return "#" + target.id
    root = target.chain()[0]
    if not isinstance(root, _Root) or root is not ctx["scene"].root:
        raise ValueError(f'"{target.name}" is referenced but is not in this file')
    if ctx["kind"] == "prefab":
        a, b = holder.chain(), target.chain()
        common = 0
        while common < min(len(a), len(b)) and a[common] is b[common]:
            common += 1
        ups = len(a) - common
        down = "/".join(o.name for o in b[common:])
        if ups == 0:
            return "./" + down if down else "."
        return "../" * ups + down if down else ("../" * ups)[:-1]
    return target.path()


def _value(v, ctx, holder):
    if isinstance(v, (Obj, Ref)):
        return _ref(v, ctx, holder)
    if isinstance(v, Call):
        return v.data(ctx, holder)
    if isinstance(v, Component):
        return v.data(ctx, holder)
    if isinstance(v, (list, tuple)):
        return [None if e is None else _value(e, ctx, holder) for e in v]
    if isinstance(v, dict):
        return {k: _value(e, ctx, holder) for k, e in v.items()}
    return v
